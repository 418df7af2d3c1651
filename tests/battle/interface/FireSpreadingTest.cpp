// The battle screen's fire-spreading caption on a real match (the person on the left against the
// computer): it fades in, holds and fades out on physics steps, then leaves the screen.

#include "battle/interface/MatchUiManager.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/VersusComputerMatch.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Testing::HeadlessBattle;

TEST(FireSpreadingTest, TheCaptionFadesInAndOutOnPhysicsStepsThenLeaves) {
    HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(Core::VersusComputerMatch::Record(1));
    Core::VersusComputerMatch::Begin(1, *Vexlings::Game::ApiProxy::MatchSetup::Current());
    ASSERT_TRUE(battle.RunToLiveTurn(1, 200000));
    GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(*battle.Match());
    EXPECT_TRUE(ui.IsUiVisible()) << "shown since the match was ready";
    ui.ShowFireSpreading();
    Engine::CanvasGroup* group = ui.FireSpreadingGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->gameObjectPtr()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Half a second of steps (20) brings it in; it holds until 1.5 s and is gone after 2 s.
    ASSERT_TRUE(battle.RunUntil([&] { return group->alpha() >= 1.0f; }, 2000));
    ASSERT_TRUE(battle.RunUntil([&] { return !group->gameObjectPtr()->activeSelf(); }, 4000));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
