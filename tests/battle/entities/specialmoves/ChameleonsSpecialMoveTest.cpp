#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/ShootingUi.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include <gtest/gtest.h>

#include "engine/core/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove ChameleonsMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Camouflage";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

ChameleonsSpecialMove& MoveOf(SpecialMoveBattle& b, ScreenSide side) {
    return dynamic_cast<ChameleonsSpecialMove&>(*b.Side(side)->SpecialMove);
}

bool AnimalsLocked(SpecialMoveBattle& b, ScreenSide side) {
    for (const auto& [type, animal] : b.Side(side)->Animals)
        if (!animal->IsFlashingLocked()) return false;
    return true;
}

// The left side turns invisible in its turn 1: hidden once the right side's turn 2 is ready, still
// hidden after that turn was skipped (and through the owner's own turn 3), visible again after the
// right side's turn 4, in which it used its own move; that one hides the right side in turn 5. No
// draw is made.
TEST(ChameleonsSpecialMoveTest, HidesTheFortressForTheRivalsNextTurn) {
    SpecialMoveBattle b("Chameleons", ChameleonsMove());
    b.StartAtLiveTurn(1);
    ChameleonsSpecialMove& left = MoveOf(b, ScreenSide::LeftSide);
    ChameleonsSpecialMove& right = MoveOf(b, ScreenSide::RightSide);
    left.PowerBar().SetCurrentPower(100.0f);
    const std::size_t before = b.Draws().size();
    b.OrderSpecialMove(ScreenSide::LeftSide);
    EXPECT_EQ(left.Status, DissolveStatus::WaitingForDissolve) << "nothing is hidden in the owner's turn";
    EXPECT_FALSE(AnimalsLocked(b, ScreenSide::LeftSide));
    left.PowerBar().SetCurrentPower(100.0f);
    EXPECT_FALSE(left.IsReady()) << "charged, but not visible";

    struct Step {
        std::string name;
        int liveTurn;
        DissolveStatus left, right;
        std::function<void()> play;
    };
    const std::vector<Step> steps{
        {"the rival's turn is ready", 2, DissolveStatus::Invisible, DissolveStatus::Visible, [&] { b.SkipTurn(ScreenSide::RightSide); }},
        {"after a skipped turn", 3, DissolveStatus::WaitingForDissolve, DissolveStatus::Visible, [&] { b.SkipTurn(ScreenSide::LeftSide); }},
        {"the rival's next turn", 4, DissolveStatus::Invisible, DissolveStatus::Visible,
         [&] { b.OrderSpecialMove(ScreenSide::RightSide); }},
        {"after a turn played", 5, DissolveStatus::Visible, DissolveStatus::Invisible, [] {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(b.RunToLiveTurn(step.liveTurn));
        EXPECT_EQ(left.Status, step.left);
        EXPECT_EQ(right.Status, step.right);
        EXPECT_EQ(AnimalsLocked(b, ScreenSide::LeftSide), step.left == DissolveStatus::Invisible);
        step.play();
    }
    EXPECT_TRUE(b.DrawsBy("ChameleonsSpecialMove", before).empty());
}

// The side's aiming icons that stand on screen.
int IconsShown(SpecialMoveBattle& b, ScreenSide side) {
    const auto* ui = dynamic_cast<const Vexlings::Game::Battlefield::GUI::PlayerUiManager*>(b.Side(side)->Ui.get());
    int shown = 0;
    if (ui)
        for (const auto& control : ui->ShootingInterfaces())
            if (control.alive() && control->gameObjectPtr()->activeSelf()) ++shown;
    return shown;
}

// The fortress vanishing never leaves the rival on this device without its aiming icons, with the
// camera or without one to move (the battle shown without its rig, where every take ends at once).
TEST(ChameleonsSpecialMoveTest, TheRivalAimsAgainOnceTheFortressHasVanished) {
    for (const bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "with the camera" : "without a camera");
        SpecialMoveBattle b("Chameleons", ChameleonsMove());
        b.StartAtLiveTurn(1);
        if (!withCamera) {
            const auto camera = Vexlings::Game::Battlefield::SmoothCamera2D::OfMainCamera();
            ASSERT_TRUE(camera.alive());
            Engine::Destroy(camera->gameObjectPtr());
        }
        MoveOf(b, ScreenSide::LeftSide).PowerBar().SetCurrentPower(100.0f);
        b.OrderSpecialMove(ScreenSide::LeftSide);
        ASSERT_TRUE(b.RunToLiveTurn(2));
        ASSERT_EQ(MoveOf(b, ScreenSide::LeftSide).Status, DissolveStatus::Invisible);
        EXPECT_TRUE(b.battle.RunUntil([&] { return IconsShown(b, ScreenSide::RightSide) == 3; }, 600))
            << "the rival's three animals can aim at the hidden fortress";
    }
}

} // namespace
