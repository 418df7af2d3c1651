#include "battle/presentation/interest/DamageBasedPointOfInterest.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/presentation/camera/MultipleTargetsCamera.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::Battlefield::DamageBasedPointOfInterest;
using Vexlings::Game::Battlefield::EnqueueingMode;
using Vexlings::Game::Battlefield::MultipleTargetsCamera;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Testing::HeadlessBattle;

// Every shipped block carries a point that a heavy hit (half its durability at once) makes ask the
// camera for attention: a mode that takes requests then frames it as well, once per interesting
// phase. Smaller hits do not add up (it takes the largest single hit); the importance decays.
TEST(DamageBasedPointOfInterestTest, AHeavyHitOnAShippedBlockAsksTheCameraForAttentionOnce) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(2);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto& match = *battle.Match();
    const auto blocks = match.LeftOpponent()->Fortress->GetComponentsInChildren<BuildingBlock>();
    ASSERT_GE(blocks.size(), 2u);
    const auto listening = std::make_shared<MultipleTargetsCamera>(true, std::nullopt, std::nullopt, false);
    listening->TerminateWhenNoMoreTargets = false;
    SmoothCamera2D::OfMainCamera()->SetCameraMode(listening, EnqueueingMode::ClearAndReplace, {});

    const auto hit = [&](const vx::ObjectRef<BuildingBlock>& block, float share) {
        const auto entity = block->GetComponent<DamageableEntity>();
        battle.Game().InFixedStep([&] {
            // As a share of the durability once the match's damage modifier has applied.
            const float modifier = Vexlings::Game::Battlefield::Core::Match::CurrentDamageModifier();
            entity->Damage(entity->MaxDurability * share / modifier, Vexlings::Models::DamageType::Impact);
            Vexlings::Game::Battlefield::Core::PhysicWorld::EnsureAwake(4, "a test's hit");
        });
        battle.RunFrames(3);
        return block->GetComponentInChildren<DamageBasedPointOfInterest>(true);
    };
    const auto light = hit(blocks[0], 0.3f);
    ASSERT_TRUE(light.alive());
    const float first = light->Importance();
    EXPECT_GT(first, 0.0f);
    EXPECT_FALSE(light->Interesting());
    const auto again = hit(blocks[0], 0.3f);
    EXPECT_LE(again->Importance(), first) << "the largest single hit, not the sum";
    EXPECT_EQ(listening->TargetCount(), 0u);

    const auto heavy = hit(blocks[1], 0.6f);
    EXPECT_TRUE(heavy->Interesting());
    EXPECT_EQ(listening->TargetCount(), 1u) << "asked for attention";
    hit(blocks[1], 0.1f);
    EXPECT_EQ(listening->TargetCount(), 1u) << "once per interesting phase";
    battle.RunFrames(120);
    EXPECT_LT(heavy->Importance(), 0.6f) << "decays";
}

} // namespace
