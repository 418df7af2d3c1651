#include "battle/entities/specialmoves/LionsSpecialMove.h"

#include "battle/core/PhysicWorld.h"
#include "battle/core/tweens/PhysicsUpdatedTweens.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "tests/support/battle/RaceMoveBattle.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/effectors/AreaEffector2D.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;

// What a tween of no physics step at all raises; a gust's tweens never come to that.
constexpr const char* kZeroDuration = "zero or negative duration";

class LionsSpecialMoveTest : public Vexlings::Testing::RaceMoveBattleTest {
protected:
    void SetUp() override {
        RaceMoveBattleTest::SetUp();
        PhysicsUpdatedTweens::Singleton();
    }
};

// The wind area is the rival's fortress grown by 5, cut at the stage's centre when the fortress
// reaches across it; the force rises from 0 to half the intensity 2.5 s after the activation over
// a fifth of the duration, falls over the last three tenths of it and the effector goes off at
// 2.5 s + the duration; the fortress's block is blown towards the rival's side. Nothing is drawn.
TEST_F(LionsSpecialMoveTest, AGustBlowsOverTheRivalsFortress) {
    struct Case {
        std::string name;
        float blockX;
        float power;
        float areaXMin, areaXMax;
        float intensity, duration;
    };
    const std::vector<Case> cases{
        {"a fortress on its own half, the minimum", 10.0f, 100.0f, 7.0f, 13.0f, 40.0f, 2.0f},
        {"a fortress across the centre, the maximum", 0.0f, 200.0f, 0.0f, 3.0f, 80.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto block = RivalBlock("BB_Stone", c.blockX);
        Initialize(block);
        KeepAwake(20);
        auto move = Move<LionsSpecialMove>();
        move->MinIntensity = 40.0f;
        move->MaxIntensity = 80.0f;
        move->MinDuration = 2.0f;
        move->MaxDuration = 4.0f;
        ASSERT_TRUE(move->AreaEffector.alive());
        EXPECT_FLOAT_EQ(move->AreaEffector->forceAngle(), 35.0f) << "towards the rival on the right";
        EXPECT_FALSE(move->AreaEffector->enabled());

        std::vector<float> force;
        std::vector<float> blockVelocityX;
        std::vector<bool> enabled;
        auto probe = Probe([&] {
            force.push_back(move->AreaEffector->forceMagnitude());
            enabled.push_back(move->AreaEffector->enabled());
            blockVelocityX.push_back(block->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>()->velocity().x);
        });
        const std::size_t areasBefore = LogLines("Generating LionsSpecialMove wind area. Center: ").size();
        const int activatedAt = Activate(*move, c.power);
        ASSERT_GE(activatedAt, 0);
        const auto collider = move->BoxCollider;
        const float xMin = collider->offset().x - collider->size().x * 0.5f;
        const float xMax = collider->offset().x + collider->size().x * 0.5f;
        // The bounds hold the colliders' contact skin.
        EXPECT_NEAR(xMin, c.areaXMin, 0.02f);
        EXPECT_NEAR(xMax, c.areaXMax, 0.02f);
        EXPECT_EQ(LogLines("Generating LionsSpecialMove wind area. Center: ").size(), areasBefore + 1);
        EXPECT_FLOAT_EQ(move->AreaEffector->forceVariation, 40.0f);

        const int end = static_cast<int>((c.duration + 2.5f) / 0.025f);
        for (int i = 0; i < end + 10; ++i) KeepAwake(1);
        ASSERT_GE(force.size(), static_cast<std::size_t>(end + 5));
        // force[k] is the magnitude after the world update k steps after the activation's.
        const auto at = [&](int k) { return force[static_cast<std::size_t>(k)]; };
        const int start = 100;
        const int rise = static_cast<int>(c.duration * 0.2f / 0.025f);
        const int fall = static_cast<int>(((c.duration + 2.5f) - c.duration * 0.3f) / 0.025f);
        EXPECT_FLOAT_EQ(at(start - 1), 0.0f) << "nothing is applied during the first 2.5 s";
        EXPECT_FLOAT_EQ(at(start + rise), c.intensity * 0.5f);
        EXPECT_FLOAT_EQ(at(fall - 1), c.intensity * 0.5f) << "the force holds";
        EXPECT_LT(at(fall + 2), c.intensity * 0.5f);
        EXPECT_TRUE(enabled[static_cast<std::size_t>(end - 1)]);
        EXPECT_FALSE(enabled[static_cast<std::size_t>(end + 1)]) << "off at 2.5 s + the duration";
        EXPECT_GT(blockVelocityX[static_cast<std::size_t>(start + rise + 5)], 0.0f) << "the gust pushes the block";
        EXPECT_FALSE(LogLines("Changing lions wind intensity to ").empty());
        Engine::Destroy(probe->gameObjectPtr());
        Engine::Destroy(move->gameObjectPtr());
        Engine::Destroy(block->gameObjectPtr());
        KeepAwake(2);
    }
    EXPECT_EQ(draws->Count(), 0);
}

// A gust shorter than a physics step still blows: its tweens last one step each.
TEST_F(LionsSpecialMoveTest, AGustShorterThanAStepLastsOneStep) {
    auto block = RivalBlock("BB_Stone", 10.0f);
    Initialize(block);
    auto move = Move<LionsSpecialMove>();
    move->MinIntensity = move->MaxIntensity = 40.0f;
    move->MinDuration = move->MaxDuration = 0.05f;
    ASSERT_GE(Activate(*move, 150.0f), 0);
    EXPECT_EQ(game->Log().Count(kZeroDuration), 0);
    for (int i = 0; i < 110; ++i) KeepAwake(1);
    EXPECT_FALSE(LogLines("Changing lions wind intensity to 20").empty());
    EXPECT_FALSE(move->AreaEffector->enabled());
}

// The text the short gust's check looks for is the one a tween of no step raises.
TEST_F(LionsSpecialMoveTest, ATweenOfNoStepRaisesTheTextTheShortGustChecksFor) {
    try {
        PhysicsUpdatedTweens::Singleton()->StartTween<float>(0.0f, 1.0f, 0, [](float) {});
        ADD_FAILURE() << "a tween of no step started";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_NE(e.Message().find(kZeroDuration), std::string::npos) << e.Message();
    }
}

} // namespace
