// The debugging labels of a real match started with them (the person on the left against the
// computer, on the sample data and content): every animal's hit points over it, and the amount of
// each hit where it struck, coloured by the share of the hit points.

#include "battle/interface/debug/DebugLabels.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/debug/HP.h"
#include "battle/interface/debug/Hit.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"

#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

class DebugLabelsTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    void SetUp() override {
        // The flag is static, so it is raised before the base class sets up the match and the
        // labels are there from the start.
        GUI::DebugLabels::Shown = true;
        LiveComputerMatchTest::SetUp();
    }
    void TearDown() override {
        LiveComputerMatchTest::TearDown();
        // Lowered only after the match is torn down; left raised, it would carry over into later
        // tests of the same process.
        GUI::DebugLabels::Shown = false;
    }
    Core::Animal& Animal(AnimalType type) { return *battle->Match()->LeftOpponent()->Animals.at(type); }
    static const Engine::RichText& TextOf(const Engine::Component& label) {
        return *label.GetComponentInChildren<Engine::RichText>();
    }
};

TEST_F(DebugLabelsTest, EveryAnimalShowsItsHitPointsAndEveryHitItsAmount) {
    Core::DamageableEntity& body = *Animal(AnimalType::Fat).Material;
    const auto hp = body.GetComponentInChildren<GUI::HP>();
    ASSERT_TRUE(hp.alive()) << "the label sits on the animal's body";
    EXPECT_EQ(TextOf(*hp).text(), vx::Format("{0:0.00}", body.CurrentDurability()));
    // The green channel is the share of hit points left: 1 at full durability, 0.5 at half.
    EXPECT_FLOAT_EQ(TextOf(*hp).color().g, body.CurrentDurability() / body.MaxDurability);
    for (const AnimalType type : {AnimalType::Small, AnimalType::Tall})
        EXPECT_TRUE(Animal(type).Material->GetComponentInChildren<GUI::HP>().alive());

    // A hit inside the physics world's entity updates, the world kept awake to apply it.
    const float before = body.CurrentDurability();
    battle->Game().InFixedStep([] { Core::PhysicWorld::EnsureAwake(8, "test"); });
    bool ran = false;
    // The call is queued for the physics cycle and may run in a later frame, so `ran` tells when
    // the damage has really been dealt.
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        body.Damage(120.0f, DamageType::Impact);
        ran = true;
    });
    ASSERT_TRUE(battle->RunUntil([&] { return ran; }, 10));
    battle->RunFrames(3);
    // The loss is measured from the durability instead of being taken as the 120 passed in, so the
    // checks below hold whatever amount the body actually loses.
    const float lost = before - body.CurrentDurability();
    ASSERT_GT(lost, 0.0f);
    EXPECT_EQ(TextOf(*hp).text(), vx::Format("{0:0.00}", body.CurrentDurability()));

    const auto hit = Engine::FindObjectOfType<GUI::Hit>();
    ASSERT_TRUE(hit.alive()) << "the hit printed where it struck";
    // Unlike the hit points' `0.00`, the `#.00` format drops a leading zero: a loss of 0.5 would
    // read ".50".
    EXPECT_EQ(TextOf(*hit).text(), vx::Format("{0:#.00}", lost));
    EXPECT_FLOAT_EQ(TextOf(*hit).color().r, lost / body.MaxDurability);
    const float y = hit->transform().position().y;
    battle->RunFrames(5);
    // The label climbs 0.02 units a frame, so five frames lift it by 0.1.
    EXPECT_NEAR(hit->transform().position().y - y, 5 * 0.02f, 1e-3f) << "rising";
}

TEST_F(DebugLabelsTest, AHitLabelGoesOnceItsTimeIsOver) {
    struct Case {
        float amount, duration, maxHp;
        const char* text;
        bool gone;
    };
    // The first case has no duration and must be gone within two frames, the second lasts far
    // longer than the test. A maximum of 0 gives no share to colour by, so the colour is checked
    // for the second only.
    for (const Case& c : {Case{0.5f, 0.0f, 0.0f, ".50", true}, Case{25.0f, 60.0f, 100.0f, "25.00", false}}) {
        SCOPED_TRACE(c.text);
        const auto label = GUI::Hit::AddLabel(Engine::Vector3(1.0f, 2.0f, 0.0f), c.amount, c.duration, c.maxHp);
        ASSERT_TRUE(label.alive());
        EXPECT_EQ(TextOf(*label).text(), c.text);
        if (c.maxHp > 0.0f) {
            // 25 of 100 hit points is a share of 0.25: red takes the share and green the rest,
            // 0.75.
            EXPECT_FLOAT_EQ(TextOf(*label).color().r, 0.25f);
            EXPECT_FLOAT_EQ(TextOf(*label).color().g, 0.75f);
        }
        battle->RunFrames(2);
        // The reference outlives the label it points to, so `alive()` can still be asked after the
        // label has been destroyed.
        EXPECT_EQ(!label.alive(), c.gone);
    }
}

} // namespace
