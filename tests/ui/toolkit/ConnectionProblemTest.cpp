/*
 * Takes the connection indicator through failed REST calls, a dropped hub link, a lost network and
 * an announced maintenance, and checks the status, canvas, arrow and countdown it shows. The tests
 * stop and start the backend server, rewrite a route file to remove or restore the network, and
 * write maintenance times into the remote configuration. Changes reach the indicator by callbacks,
 * by the hub's own threads or on the next frame, so most checks come after a call, a frame or a
 * bounded wait.
 */
#include "ui/toolkit/ConnectionProblem.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "lobby/LobbyClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/Clock.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/BuildSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::ConnectionProblem;
using Vexlings::Game::Battlefield::GUI::InternetConnectionStatus;
using Vexlings::Game::IoTHubProxy::ClientStatus;
using Vexlings::Game::Utils::RemoteConfig;

const std::string kRouteTables = Engine::BuildSettings::EnvironmentVariableName("NetworkRouteTables");
// Header and row follow the tab-separated layout of Linux's /proc/net/route. The header on its own
// is a table without routes, which the tests use as a lost network.
constexpr const char* kRouteHeader = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
// Destination and Mask are both zero, so the route matches every address: a default route.
constexpr const char* kDefaultRoute = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

// The indicator of a game whose client talks to the development backend; the device's routing
// table is a file of the test, so the network can come and go.
class ConnectionProblemTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so that the flag is already in force when the base runs.
        withRemoteConfig = true;
        BackendTest::SetUp();
        ::setenv(kRouteTables.c_str(), (dir / "route").c_str(), 1);
        // The route exists before the indicator is first asked for and before the first frame, so
        // each test begins with a network.
        SetNetwork(true);
        // WriteMaintenance waits for this count to grow after a refresh, so the handler has to run
        // on later loads too, not just on the first.
        RemoteConfig::RunOnConfigLoaded([this] { ++configAnswers; }, false);
        ConnectionProblem::EnsureEventsRegistration();
        indicator = ConnectionProblem::Singleton();
        // The tests use the pointer without checking it; a fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_NE(indicator, nullptr);
        game->RunFrame();
    }
    // Environment variables belong to the whole process, so the variable is removed before later
    // tests can read this test's path.
    void TearDown() override {
        ::unsetenv(kRouteTables.c_str());
        BackendTest::TearDown();
    }

    void SetNetwork(bool reachable) {
        // Opening the file truncates it, which drops the old route, and the temporary stream
        // closes at the end of the statement, so the next frame reads complete contents.
        std::ofstream(dir / "route") << kRouteHeader << (reachable ? kDefaultRoute : "");
    }
    // A REST call whose failure the test swallows.
    void CallApi() {
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddFailureHandler([](const std::string&, const std::exception_ptr&) {}, true);
        auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::OnlineFriends());
        Vexlings::Game::Utils::ExtensionMethods::CallAsync(parameters, callbacks);
        // Waits for the end of the call, whether it succeeds or fails. The result of the wait is
        // dropped, so callers judge the outcome by the indicator.
        RunUntil([&] { return callbacks->IsEnded(); }, 1200);
    }
    // The hub link lives on threads of its own: frames leave them real time to work.
    bool RunUntilReal(const std::function<bool()>& done) {
        return RunUntil(
            [&] {
                // The condition is tested before the sleep, so one that already holds costs no
                // delay. Each failed check sleeps 5 ms; 2000 of them take at least 10 seconds.
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            },
            2000);
    }
    bool RunUntilStatus(InternetConnectionStatus status) {
        return RunUntilReal([&] { return indicator->Status() == status; });
    }
    bool RunUntilHub(ClientStatus status) {
        return RunUntilReal([&] { return LobbyClient::Singleton()->Status() == status; });
    }
    void WriteMaintenance(double startInSeconds) {
        const auto now = Engine::Clock::UtcNow();
        const auto start = now + vx::TimeSpan::FromSeconds(startInSeconds);
        const auto end = start + vx::TimeSpan::FromMinutes(60);
        std::ofstream(dir / "remote-config.txt") << "MaintenanceStart = " << start.Ticks() << "\nMaintenanceEnd = "
                                                 << end.Ticks() << "\n";
        // Taken before the refresh, so that an answer arriving during the call itself still counts
        // as new.
        const int before = configAnswers;
        RemoteConfig::Refresh();
        RunUntil([&] { return configAnswers > before; });
    }

    // Borrowed from the singleton; the fixture does not free it.
    ConnectionProblem* indicator = nullptr;
    int configAnswers = 0;
};

// The REST and hub states of the real backend, stopped and started again, and the device's network.
TEST_F(ConnectionProblemTest, FollowsTheBackendTheHubAndTheNetwork) {
    const auto& account = backend->Account(0);
    AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    LobbyClient* lobby = LobbyClient::Singleton();
    // SetUp registered before this test asked for the lobby client. Registering again here, ahead
    // of InitializeLobby, puts it before the first connection attempt.
    ConnectionProblem::EnsureEventsRegistration();
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilHub(ClientStatus::Connected));
    EXPECT_TRUE(lobby->IsConnected());
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::Available);
    EXPECT_FALSE(indicator->canvas->enabled());

    // The backend goes: the hub link drops at once, the API fails at the next call.
    backend->Server().Stop();
    ASSERT_TRUE(RunUntilStatus(InternetConnectionStatus::IoTAccessIssues));
    EXPECT_TRUE(indicator->canvas->enabled());
    // The arrow's vertical scale tells the two backend problems apart: -1 for the hub, 1 for the
    // API. Without a network, or without a problem, the arrow's object is inactive.
    EXPECT_FLOAT_EQ(indicator->arrow->transform().localScale().y, -1.0f);
    // The hub problem is still there, but the failed call adds the API problem, which ranks above
    // it.
    CallApi();
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::ApiAccessIssues);
    EXPECT_FLOAT_EQ(indicator->arrow->transform().localScale().y, 1.0f);

    // The network goes as well, then comes back.
    SetNetwork(false);
    game->RunFrame();
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::NotConnected);
    EXPECT_FALSE(indicator->arrow->gameObject()->activeSelf());
    SetNetwork(true);
    game->RunFrame();
    // No call has succeeded since the API failed, so the returning network uncovers that problem
    // again.
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::ApiAccessIssues);

    // The backend comes back: the next call clears the API problem, the lobby reconnects by itself
    // (on a busy machine it may be back already by the time the call's answer is in).
    backend->Server().Start();
    CallApi();
    EXPECT_TRUE(indicator->Status() == InternetConnectionStatus::IoTAccessIssues ||
                indicator->Status() == InternetConnectionStatus::Available)
        << static_cast<int>(indicator->Status());
    ASSERT_TRUE(RunUntilHub(ClientStatus::Connected));
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::Available);
    EXPECT_FALSE(indicator->arrow->gameObject()->activeSelf());
}

// Problems reported together show the highest; the first hub failure after start is no problem yet;
// logging out by hand clears the hub problem.
TEST_F(ConnectionProblemTest, ProblemsCombineIntoTheHighestOne) {
    // Uses up the one failure that is forgiven. The first step below reports the same status a
    // second time, and that report counts.
    indicator->RefreshIoTStatus(ClientStatus::Disconnected);
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::Available);

    struct Step {
        const char* Name;
        InternetConnectionStatus Problem;
        bool Present;
        InternetConnectionStatus Expected;
    };
    // The steps build on each other, because each leaves the other problems standing. With hub,
    // API and network all failing the network shows; taking away the network problem reveals the
    // API, and taking away that one reveals the hub.
    const Step steps[] = {
        {"hub fails", InternetConnectionStatus::IoTAccessIssues, true, InternetConnectionStatus::IoTAccessIssues},
        {"API fails too", InternetConnectionStatus::ApiAccessIssues, true, InternetConnectionStatus::ApiAccessIssues},
        {"no network", InternetConnectionStatus::NotConnected, true, InternetConnectionStatus::NotConnected},
        {"network back", InternetConnectionStatus::NotConnected, false, InternetConnectionStatus::ApiAccessIssues},
        {"API back", InternetConnectionStatus::ApiAccessIssues, false, InternetConnectionStatus::IoTAccessIssues},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Problem == InternetConnectionStatus::IoTAccessIssues)
            indicator->RefreshIoTStatus(ClientStatus::Disconnected);
        else if (step.Problem == InternetConnectionStatus::ApiAccessIssues)
            indicator->RefreshApiStatus(!step.Present);
        else {
            // The network state is not reported by a call: the indicator reads it from the route
            // file, so it takes a frame to show.
            SetNetwork(!step.Present);
            game->RunFrame();
        }
        EXPECT_EQ(indicator->Status(), step.Expected);
    }

    AuthenticationManager::SetManuallyLoggedOut(true);
    // The same report raised the hub problem in the first step; with the manual log-out flag set
    // it clears it.
    indicator->RefreshIoTStatus(ClientStatus::Disconnected);
    EXPECT_EQ(indicator->Status(), InternetConnectionStatus::Available);
    EXPECT_FALSE(indicator->canvas->enabled());
    // The flag is static and would otherwise carry over into later tests.
    AuthenticationManager::SetManuallyLoggedOut(false);
}

// A first log-in that cannot reach the backend: no lobby client exists yet, and the indicator shows
// the REST client's problem all the same, and then the device's lost network.
class FirstLogInConnectionTest : public Vexlings::Testing::BackendTest {
protected:
    // Unlike the fixture above, this one neither registers the indicator's events nor asks for its
    // singleton, so the test can see it appear by itself.
    void SetUp() override {
        withRemoteConfig = true;
        BackendTest::SetUp();
        ::setenv(kRouteTables.c_str(), (dir / "route").c_str(), 1);
        std::ofstream(dir / "route") << kRouteHeader << kDefaultRoute;
    }
    void TearDown() override {
        ::unsetenv(kRouteTables.c_str());
        BackendTest::TearDown();
    }
};

TEST_F(FirstLogInConnectionTest, TheRestClientsProblemsShowWithoutALobbyClient) {
    backend->Server().Stop();
    auto callbacks = std::make_shared<Callbacks<>>();
    callbacks->AddFailureHandler([](const std::string&, const std::exception_ptr&) {}, true);
    Vexlings::Game::Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::OnlineFriends()),
                                                       callbacks);
    ASSERT_TRUE(RunUntil([] {
        // Checking for an instance first keeps the test's own Singleton() call out of the way
        // until the failed request has brought up the indicator.
        return ConnectionProblem::IsCurrentlyInstanced() &&
               ConnectionProblem::Singleton()->Status() == InternetConnectionStatus::ApiAccessIssues;
    }, 1200));
    EXPECT_FALSE(LobbyClient::IsCurrentlyInstanced());
    EXPECT_TRUE(ConnectionProblem::Singleton()->canvas->enabled());

    std::ofstream(dir / "route") << kRouteHeader;
    game->RunFrame();
    EXPECT_EQ(ConnectionProblem::Singleton()->Status(), InternetConnectionStatus::NotConnected);
    backend->Server().Start();
}

// The countdown of an announced maintenance, from the remote configuration.
TEST_F(ConnectionProblemTest, MaintenanceCountdownShowsTheLastMinutes) {
    struct Case {
        double StartInSeconds;
        bool Shown;
        const char* Text;
    };
    // Shown rows expect the whole seconds of their start, and the extra half second leaves time
    // for the refresh: 150.5 s reads 02:30. The rows are not sorted by time, so the colour has to
    // change in both directions, and the last row must hide a countdown that was showing.
    const Case cases[] = {
        {150.5, true, "Shutting down in <color=yellow><b>02:30</b></color>"},
        {40.5, true, "Shutting down in <color=red><b>00:40</b></color>"},
        {90.5, true, "Shutting down in <color=orange><b>01:30</b></color>"},
        {300.5, true, "Shutting down in <color=white><b>05:00</b></color>"},
        {660.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.StartInSeconds);
        WriteMaintenance(c.StartInSeconds);
        EXPECT_EQ(indicator->IsMaintenanceApproaching(), c.Shown);
        EXPECT_EQ(indicator->underMaintenance->activeSelf(), c.Shown);
        // No connection problem is present here, so the countdown alone decides whether the canvas
        // is enabled.
        EXPECT_EQ(indicator->canvas->enabled(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(indicator->underMaintenanceTimeout->text(), c.Text);
        }
    }

    // Reaching the start ends the countdown.
    WriteMaintenance(2.0);
    ASSERT_TRUE(indicator->IsMaintenanceApproaching());
    // Runs about one second past the start. The maintenance itself lasts 60 minutes, so the
    // countdown ends because of the start and not because the window is over.
    game->Driver().RunSeconds(3.0);
    EXPECT_FALSE(indicator->IsMaintenanceApproaching());
    EXPECT_FALSE(indicator->underMaintenance->activeSelf());
}

} // namespace
