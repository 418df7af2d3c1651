// The start-up scenes as the game boots them against the development backend, headless: the splash
// moves on to the main menu when the data and the lobby are ready at the end of its logo, else to
// Loading; Loading moves on once the data are fully loaded unless a form the player must finish is
// open, and a failed load offers to retry, which loads the scene again. And the maintenance
// scene's countdown texts.

#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "menus/accounts/AssignPasswordPanel.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/Maintenance.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::LoadingScene;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::Maintenance;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

TEST(MaintenanceTest, TheCountdownReadsTheTimeLeftInWords) {
    struct Case {
        double seconds;
        std::string text;
        bool final;
    };
    const std::vector<Case> cases{
        {-30.0, "in a few moments", true},
        {59.0, "in a few moments", true},
        {60.0, "1 minute", false},
        {12 * 60.0, "12 minutes", false},
        {3600.0, "1 hour", false},
        {3600.0 + 60.0, "1 hour and 1 minute", false},
        {2 * 3600.0 + 5 * 60.0 + 30.0, "2 hours and 5 minutes", false},
        {3 * 3600.0, "3 hours", false},
        {4 * 3600.0, "4 hours", false},
        {4 * 3600.0 + 60.0, "in a few hours", true},
        {5 * 3600.0, "in a few hours", true},
    };
    for (const auto& c : cases) {
        const auto described = Maintenance::DescribeRemainingTime(vx::TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(described.Text, c.text) << c.seconds << " s";
        EXPECT_EQ(described.Final, c.final) << c.seconds << " s";
    }
}

class StartUpScenesTest : public Vexlings::Testing::DeviceBootTest {
protected:
    // Frames with real time between them: the hub link and the slowed answers live on threads of
    // their own. Records every scene that was active meanwhile.
    bool RunRealTimeUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        return RunUntil(
            [&] {
                const Scene active = ExecutionFlow::ActiveScene();
                if (visited.empty() || visited.back() != active) visited.push_back(active);
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            },
            maxFrames);
    }
    bool InMainMenu() { return ExecutionFlow::IsActive(Scene::MainMenu) && !ExecutionFlow::IsChangingScene(); }
    static vx::ObjectRef<LoadingScene> Loading() { return Engine::FindObjectOfType<LoadingScene>(); }
    bool Visited(Scene scene) const { return std::find(visited.begin(), visited.end(), scene) != visited.end(); }

    std::vector<Scene> visited;
};

// A first start whose lobby is not linked yet at the end of the logo goes through Loading, which
// moves on once it is; a restart with a quick hub goes straight to the main menu.
TEST_F(StartUpScenesTest, TheSplashGoesToTheMainMenuWhenEverythingIsReadyElseToLoading) {
    // The hub holds its answer to the device's token: at the end of the logo the lobby is not linked.
    backend->Faults().HoldPutTokenAnswers(1);
    ASSERT_TRUE(RunRealTimeUntil([] { return ExecutionFlow::IsActive(Scene::Loading) && Loading().alive(); }));
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::FullyLoaded);
    RunRealTimeUntil([] { return false; }, 30);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Loading)) << "Loading waits for the lobby";
    backend->Hub().ReleaseHeldPutTokenAnswers();
    ASSERT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
    EXPECT_TRUE(Visited(Scene::Loading));

    // The restart: the lobby links while the logo shows.
    Boot();
    visited.clear();
    ASSERT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
    EXPECT_FALSE(Visited(Scene::Loading));
    EXPECT_TRUE(Visited(Scene::QuarnetSplashScreen));
    EXPECT_TRUE(shownErrors.empty());
}

// Loading with the data loaded moves on at once, unless the registration, secure-account or
// password form is open; after a password has been assigned there, the game moves on.
TEST_F(StartUpScenesTest, LoadingMovesOnOnceLoadedUnlessAFormThePlayerMustFinishIsOpen) {
    ASSERT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
    struct Case {
        LoginFormType form;
        bool holds;
    };
    const std::vector<Case> cases{{LoginFormType::None, false},          {LoginFormType::UserPasswordLogin, false},
                                  {LoginFormType::Register, true},       {LoginFormType::SecureAccount, true},
                                  {LoginFormType::AssignPassword, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.form));
        if (!AuthenticationPanel::IsCurrentlyInstanced()) AuthenticationPanel::EnsureTemplateRegistered();
        auto* panel = AuthenticationPanel::Singleton();
        // The secure-account form is not laid out yet: it is recorded as open.
        if (c.form == LoginFormType::SecureAccount) panel->SetCurrentlyOpenedForm(c.form);
        else panel->ShowLoginForm(c.form, nullptr);
        visited.clear();
        ExecutionFlow::Load(Scene::Loading);
        ASSERT_TRUE(RunRealTimeUntil([] { return Loading().alive() && Loading()->StaticDataReadyTriggered(); }));
        RunRealTimeUntil([] { return false; }, 60);
        EXPECT_EQ(ExecutionFlow::IsActive(Scene::Loading), c.holds);
        if (c.holds) {
            if (c.form == LoginFormType::AssignPassword) {
                auto form = panel->GetComponentInChildren<Vexlings::Game::Menu::AssignPasswordPanel>(false);
                ASSERT_TRUE(form.alive());
                form->ProceedAfterSuccess();
            } else {
                panel->HideForm(false, true);
                LoadingScene::ProceedIfLoaded();
            }
            EXPECT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
        }
        panel->HideForm(false, true);
        ASSERT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
    }
}

TEST_F(StartUpScenesTest, TheBarNeverGoesBackButForAFreshStartAndShowsOnlyTheLastPhase) {
    ASSERT_TRUE(RunRealTimeUntil([] { return Loading().alive() || ExecutionFlow::IsActive(Scene::MainMenu); }));
    ExecutionFlow::Load(Scene::Loading);
    ASSERT_TRUE(RunRealTimeUntil([] { return Loading().alive(); }));
    auto loading = Loading();
    loading->UpdateProgress(0.3f, "Races");
    loading->UpdateProgress(0.2f, "Weapons");
    EXPECT_FLOAT_EQ(loading->_progressBar->Percentage(), 0.3f);
    EXPECT_NE(loading->_progressBar->_innerText->text(), "Weapons") << "intermediate phases are not shown";
    loading->UpdateProgress(0.0f, "Again");
    EXPECT_FLOAT_EQ(loading->_progressBar->Percentage(), 0.0f);
    loading->UpdateProgress(0.5f, "");
    EXPECT_FALSE(loading->_progressBar->gameObjectPtr()->activeSelf()) << "an empty phase hides the bar";
    loading->UpdateProgress(1.0f, LoadingScene::kLandingText);
    EXPECT_TRUE(loading->_progressBar->gameObjectPtr()->activeSelf());
    EXPECT_EQ(loading->_progressBar->_innerText->text(), LoadingScene::kLandingText);
}

// A failed load: on the splash the scenes' usual error box (once the request's own retry prompt is
// declined), which holds the splash until it closes; in Loading a red bar and the offer to retry, whose Retry loads the scene again, where
// the load succeeds and leads on to the main menu.
TEST_F(StartUpScenesTest, AFailedLoadOffersToRetryAndRetryLoadsTheSceneAgain) {
    backend->Faults().Answer("GET", "/api/staticdata/version/*", 400, R"({"message":"refused"})", "application/json", 2);
    auto* popups = Ostrel::PopupManager::Singleton();
    const auto boxTitled = [popups](const std::string& title) {
        return [popups, title] {
            const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
            return box && box->Title == title;
        };
    };
    // Each failed request first asks whether to try it again; the player declines.
    ASSERT_TRUE(RunRealTimeUntil(boxTitled("Communication error")));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    // On the splash the scenes' error box follows, and the splash waits for it to close.
    ASSERT_TRUE(RunRealTimeUntil(boxTitled("An error has occurred")));
    RunRealTimeUntil([] { return false; }, 90);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen)) << "the open box holds the splash";
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    // In Loading the request fails again, and the player declines again.
    ASSERT_TRUE(RunRealTimeUntil(boxTitled("Communication error")));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Loading));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    ASSERT_TRUE(RunRealTimeUntil(boxTitled("Connection problem")));
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], "There has been a communication problem with server. Please try again in a while.");
    shownErrors.clear();
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Loading));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    EXPECT_EQ(box->Text, "There has been a problem connecting to server.");
    EXPECT_EQ(box->ButtonLabels, (std::vector<std::string>{"Retry", "Quit"}));
    const auto first = Loading();
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first->_progressBar->BarColor(), Engine::Color::red());
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunRealTimeUntil([&] { return !first.alive() && Loading().alive(); })) << "the scene is loaded again";
    ASSERT_TRUE(RunRealTimeUntil([this] { return InMainMenu(); }));
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::FullyLoaded);
}

} // namespace
