// A new fire or electric shock on a fortress block of a real match draws the battle camera for a
// moment: the camera mode gains a point of interest on the block, whose importance fades to 0.

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "battle/presentation/camera/MultipleTargetsCamera.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/interest/TimedPointOfInterest.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace Battlefield = Vexlings::Game::Battlefield;
using Vexlings::Testing::HeadlessBattle;

int TimedTargets() {
    const auto camera = Battlefield::SmoothCamera2D::OfMainCamera();
    if (!camera.alive()) return -1;
    const auto mode = std::dynamic_pointer_cast<Battlefield::MultipleTargetsCamera>(camera->CurrentCameraMode());
    if (!mode) return -1;
    int count = 0;
    for (const auto& target : mode->Targets())
        if (std::dynamic_pointer_cast<Battlefield::TimedPointOfInterest>(target)) ++count;
    return count;
}

TEST(AttentionTest, ANewFireOrShockOnABlockDrawsTheCamera) {
    // Whether the block took it (some materials neither burn nor conduct).
    using Start = std::function<bool(Core::DamageableEntity&)>;
    const Start fire = [](Core::DamageableEntity& block) { return Core::BurningBlock::SetOnFire(&block, 0.5f); };
    const Start shock = [](Core::DamageableEntity& block) { return Core::ShockedBlock::Shock(&block, 0.5f); };
    for (const auto& [name, start] : {std::pair{"fire", fire}, std::pair{"shock", shock}}) {
        SCOPED_TRACE(name);
        HeadlessBattle battle;
        // Both sides in the sample fortress, with the sample data.
        Vexlings::Testing::FillCacheWithSampleStaticData();
        battle.Start(HeadlessBattle::SampleFortressRecord());
        ASSERT_TRUE(battle.RunToLiveTurn(1));
        ASSERT_TRUE(battle.Match()->RightOpponent()->Fortress.alive());
        std::vector<Core::DamageableEntity*> blocks;
        for (const auto& entity : battle.Match()->RightOpponent()->Fortress->GetComponentsInChildren<Core::BuildingBlock>())
            if (auto body = entity->GetComponent<Core::DamageableEntity>(); body.alive()) blocks.push_back(body.get());
        ASSERT_FALSE(blocks.empty());
        battle.RunFrames(5);
        const int before = TimedTargets();
        // While a turn waits for its input the camera keeps still; the framing of a resolving shot
        // takes requests, as this one now does.
        std::dynamic_pointer_cast<Battlefield::MultipleTargetsCamera>(Battlefield::SmoothCamera2D::OfMainCamera()->CurrentCameraMode())
            ->AllowsAttentionRequests = true;
        ASSERT_GE(before, 0) << "the camera takes attention requests";
        battle.Game().InFixedStep([] { Core::PhysicWorld::EnsureAwake(8, "test"); });
        bool ran = false;
        bool taken = false;
        Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
            for (Core::DamageableEntity* block : blocks)
                if (!taken) taken = start(*block);
            ran = true;
        });
        // The block's new behaviour starts at the world's next initialisation pass.
        EXPECT_TRUE(battle.RunUntil([&] { return ran && TimedTargets() > before; }, 30));
        EXPECT_TRUE(taken);
    }
}

} // namespace
