#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/UiDriver.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Testing::HeadlessBattle;

// A blocking error stops the match in its error state and shows the player the severe error with
// one "Quit" button, which opens the quit prompt (in the error state, the way out to the main
// menu); the failure's sound comes with the shipped
// resources and plays with the box.
TEST(MatchBlockingErrorTest, TheErrorBoxQuitsThroughTheQuitPrompt) {
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Screen::SetResolution(960, 540, false); };
    HeadlessBattle battle(options);
    Vexlings::Testing::UiDriver ui(battle.Game());
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    match.NotifyBlockingError(std::make_exception_ptr(vx::InvalidOperationException("the shooter has no weapon")));
    EXPECT_EQ(match.Status()->Next(), MatchStatuses::Error);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(popups->IsVisible());
    battle.RunFrame();
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/TitleBar/Title"), "An error has occurred");
    EXPECT_NE(ui.TextOf("PopupManager/Panel/Content/MessageView/Message").find("A severe error has occurred"), std::string::npos);
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/Buttons/ProceedButton"), "Quit");
    EXPECT_EQ(battle.Log().Count("FailSound"), 0) << "the fail sound is shipped";
    const auto fail = Vexlings::Game::AssetsDatabase::ResourceManager::GetOnDemandResource<Engine::AudioClip>("FailSound", nullptr);
    ASSERT_TRUE(fail.alive());
    bool failPlaying = false;
    for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
        if (source->clip() == fail && source->isPlaying()) failPlaying = true;
    EXPECT_TRUE(failPlaying) << "the fail sound plays with the box";
    // A match in its error state has nothing left to ask: quitting leaves for the main menu.
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    EXPECT_TRUE(battle.RunUntil([] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::MainMenu; }, 200));
}

} // namespace
