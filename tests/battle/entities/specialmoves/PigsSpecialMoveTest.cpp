#include "battle/entities/specialmoves/PigsSpecialMove.h"

#include "battle/core/Match.h"
#include "assets/database/RaceAssets.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "tests/support/battle/SpecialMoveBattle.h"
#include "runtime/NumberExtensions.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove PigsMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Meatball Drop";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.PowerPerAction = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

// With 250 power, 100 a meatball: two meatballs, 50 power left. The two throw steps are drawn at
// the activation (30 steps plus up to 5 s); each throw draws the drop point's x in the window
// mirrored for the right side (-(offset + range), over the range) and the meatball's rotation, and
// the meatball (the race bundle's) leaves towards the left 30 degrees below the horizontal with the
// move's fire intensity.
TEST(PigsSpecialMoveTest, MeatballsRainOnePerAction) {
    SpecialMoveBattle b("Pigs", PigsMove());
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    ASSERT_TRUE(b.RunToLiveTurn(2));
    const auto right = b.Side(ScreenSide::RightSide);
    auto* pigs = dynamic_cast<PigsSpecialMove*>(right->SpecialMove.get());
    ASSERT_NE(pigs, nullptr);
    // The template's values, as the race's bundle gives them for a side on the left.
    const auto* shipped = right->RaceAssets->GetSpecialMove(nullptr)->GetComponent<PigsSpecialMove>().get();
    ASSERT_NE(shipped, nullptr);
    EXPECT_FLOAT_EQ(pigs->HorizontalStartingOffset, -(shipped->HorizontalStartingOffset + shipped->HorizontalRange))
        << "mirrored for the right side";
    EXPECT_FLOAT_EQ(shipped->ForceOrientationDegrees, -30.0f);
    EXPECT_NEAR(pigs->InitialForce().x, -shipped->InitialSpeed * std::cos(30.0f * 0.017453292f), 1e-3f);
    EXPECT_NEAR(pigs->InitialForce().y, -shipped->InitialSpeed * 0.5f, 1e-3f);
    right->SpecialMove->PowerBar().SetCurrentPower(250.0f);

    const std::size_t before = b.Draws().size();
    b.OrderSpecialMove(ScreenSide::RightSide);
    EXPECT_FLOAT_EQ(right->SpecialMove->PowerBar().CurrentPower(), 50.0f);
    // The meatballs thrown, as they come.
    std::map<Projectile*, vx::ObjectRef<Projectile>> thrown;
    ASSERT_TRUE(b.battle.RunUntil([&] {
        for (const auto& projectile : Engine::FindObjectsOfType<Projectile>())
            if (projectile->gameObjectPtr()->name() == "P_Meatball" && !projectile->gameObjectPtr()->isTemplate())
                thrown.emplace(projectile.get(), projectile);
        return b.Match().CurrentTurnNumber() == 3;
    }, 40000));

    const auto steps = b.DrawsBy("ActivateSpecialAbility", before);
    const auto throws = b.DrawsBy("ThrowMeatball", before);
    ASSERT_EQ(steps.size(), 2u);
    ASSERT_EQ(throws.size(), 4u);
    std::vector<int> expected;
    for (const auto& draw : steps) {
        EXPECT_EQ(draw.frame, b.activatedAt);
        EXPECT_LE(draw.value, 5.0f);
        expected.push_back(b.activatedAt + Vexlings::Game::Utils::ExtensionMethods::SecondsToFrames(draw.value) + 30);
    }
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(throws[2 * i].frame, expected[i]) << "x first";
        EXPECT_EQ(throws[2 * i + 1].frame, expected[i]) << "then the rotation";
        EXPECT_LE(throws[2 * i].value, shipped->HorizontalRange);
        EXPECT_LE(throws[2 * i + 1].value, 360.0f);
    }
    ASSERT_EQ(thrown.size(), 2u);
    std::vector<float> rotations;
    for (const auto& [key, projectile] : thrown) {
        if (!projectile.alive()) continue;
        rotations.push_back(projectile->InitialRotation);
        EXPECT_EQ(projectile->Owner().get(), right.get());
        EXPECT_FLOAT_EQ(projectile->GetComponent<Firestarter>()->FireIntensity, 0.1f);
    }
    for (const float rotation : rotations)
        EXPECT_TRUE(rotation == throws[1].value || rotation == throws[3].value) << rotation;
}

} // namespace
