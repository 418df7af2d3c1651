// The presence tracker against the development backend: the message each scene move of the game's
// own scene change sends (none when the status stays or the scene is one that sets none), the
// keep-alive after 2.5 minutes of silence in the menus and never in the battle, and the app going
// to the background and coming back.

#include "lobby/PlayerStatusTracker.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/LobbyTest.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::ClientAvailability;
using Vexlings::PlayerStatus;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Utils::Scene;

// One presence message as the server received it.
struct Presence {
    int PlayerId = 0;
    PlayerStatus Status = PlayerStatus::Offline;
    ClientAvailability Availability = ClientAvailability::NoIssues;
};

class PlayerStatusTrackerTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        for (const Scene scene : {Scene::Loading, Scene::Arena, Scene::RaceSkinSelection, Scene::FortressSelection,
                                  Scene::WeaponsSelection, Scene::MatchMakingMenu, Scene::Workshop, Scene::Ranked,
                                  Scene::BazaarRaces, Scene::ItemDesigner})
            Engine::SceneManager::RegisterScene(std::string(vx::EnumToString(scene)), [](Engine::Scene) {});
        LogInGame();
        EnterScene(Scene::MainMenu);
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected() && lobby->PlayerStatus() != nullptr; }));
        // The connection's own presence has reached the server.
        ASSERT_TRUE(RunUntil([&] { return Sent().size() == 1; }));
    }

    // The presence messages the server received, in order.
    std::vector<Presence> Sent() const {
        std::vector<Presence> sent;
        for (const auto& request : backend->Captured().Requests("POST", "/api/binarymessage")) {
            const std::string& frame = request.Body;
            if (frame.size() < 7 || frame[0] != 9) continue;
            Presence presence;
            for (int i = 3; i >= 0; --i) presence.PlayerId = (presence.PlayerId << 8) | static_cast<unsigned char>(frame[1 + i]);
            presence.Status = static_cast<PlayerStatus>(frame[5]);
            presence.Availability = static_cast<ClientAvailability>(frame[6]);
            sent.push_back(presence);
        }
        return sent;
    }

    // Lets the requests of the frames already run end.
    void Settle() { RunUntil([] { return false; }, 5); }

    Vexlings::Models::Proxy::PlayerStatusTracker& Tracker() { return *lobby->PlayerStatus(); }
};

// Each move of the game's own scene change, from the main menu on: the status the move sends, or
// none when the status is unchanged or the scene sets none.
TEST_F(PlayerStatusTrackerTest, EachSceneMoveSendsTheStatusOfItsScene) {
    EXPECT_EQ(Sent().front().Status, PlayerStatus::Menu);
    EXPECT_EQ(Sent().front().PlayerId, AuthenticationManager::LoggedInPlayer()->Id());
    struct Move {
        Scene Target;
        std::optional<PlayerStatus> Sends;
        PlayerStatus Status;
    };
    const Move moves[] = {
        {Scene::Arena, std::nullopt, PlayerStatus::Menu},
        {Scene::RaceSkinSelection, PlayerStatus::MatchSetup, PlayerStatus::MatchSetup},
        {Scene::FortressSelection, std::nullopt, PlayerStatus::MatchSetup},
        {Scene::WeaponsSelection, std::nullopt, PlayerStatus::MatchSetup},
        {Scene::MainMenu, PlayerStatus::Menu, PlayerStatus::Menu},
        {Scene::FortressSelection, PlayerStatus::MatchSetup, PlayerStatus::MatchSetup},
        {Scene::Battlefield, std::nullopt, PlayerStatus::MatchSetup},
        {Scene::Ranked, PlayerStatus::Menu, PlayerStatus::Menu},
        {Scene::Loading, std::nullopt, PlayerStatus::Menu},
        {Scene::WeaponsSelection, PlayerStatus::MatchSetup, PlayerStatus::MatchSetup},
        {Scene::Workshop, PlayerStatus::Menu, PlayerStatus::Menu},
        {Scene::BazaarRaces, std::nullopt, PlayerStatus::Menu},
        {Scene::MatchMakingMenu, std::nullopt, PlayerStatus::Menu},
        {Scene::ItemDesigner, std::nullopt, PlayerStatus::Menu},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(vx::EnumToString(move.Target));
        const std::size_t before = Sent().size();
        EnterScene(move.Target);
        Settle();
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), before + (move.Sends ? 1 : 0));
        if (move.Sends) {
            EXPECT_EQ(sent.back().Status, *move.Sends);
            EXPECT_EQ(sent.back().Availability, ClientAvailability::NoIssues);
        }
        EXPECT_EQ(Tracker().CurrentStatus(), move.Status);
    }
    EXPECT_EQ(game->Log().Count("No player status mapped for scene ItemDesigner"), 1);
    // The server keeps the last one as the player's presence, with the match being set up while
    // the status names one, and none in the menus.
    const int player = AuthenticationManager::LoggedInPlayer()->Id();
    const auto presence = [&] {
        auto lock = backend->State().Lock();
        return backend->State().Presence.at(player);
    };
    EXPECT_EQ(presence().value("Status", -1), static_cast<int>(PlayerStatus::Menu));
    auto setup = std::make_shared<Vexlings::Game::ApiProxy::MatchSetup>(AuthenticationManager::LoggedInPlayer(),
                                                                        std::make_shared<Vexlings::Models::Player>());
    setup->MatchId = 6123;
    Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(setup);
    EnterScene(Scene::RaceSkinSelection);
    Settle();
    EXPECT_EQ(presence().value("Status", -1), static_cast<int>(PlayerStatus::MatchSetup));
    EXPECT_EQ(presence().value("MatchId", 0), 6123);
    EnterScene(Scene::MainMenu);
    Settle();
    EXPECT_FALSE(presence().contains("MatchId"));
    Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
}

// Statuses set by the callers: unchanged ones and Offline send nothing; the automatic search starts
// the wait time, which any other status puts back to 0.
TEST_F(PlayerStatusTrackerTest, SetStatusesSendOnChangeAndTheSearchTimesItsWait) {
    struct Step {
        PlayerStatus Set;
        bool Sends;
        bool Waiting;
    };
    const Step steps[] = {
        {PlayerStatus::Menu, false, false},
        {PlayerStatus::WaitingForAutoMatchmaking, true, true},
        {PlayerStatus::WaitingForAutoMatchmaking, false, true},
        {PlayerStatus::Offline, false, true},
        {PlayerStatus::WatchingReplay, true, false},
        {PlayerStatus::Menu, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(vx::EnumToString(step.Set));
        const std::size_t before = Sent().size();
        Tracker().SetCurrentStatus(step.Set);
        RunUntil([] { return false; }, 10);
        ASSERT_EQ(Sent().size(), before + (step.Sends ? 1 : 0));
        if (step.Sends) {
            EXPECT_EQ(Sent().back().Status, step.Set);
        }
        EXPECT_EQ(Tracker().CurrentMatchmakingWaitTime() > 0.0f, step.Waiting);
    }
}

// In the menus a keep-alive goes out once 2.5 minutes have passed without any presence message;
// in the battle none goes out however long it lasts, and the one due goes out as soon as the
// player is back in a menu.
TEST_F(PlayerStatusTrackerTest, TheKeepAliveGoesOutInMenusOnlyAfterTwoAndAHalfMinutes) {
    const auto keepAlives = [&] { return game->Log().Count("Updating player status on backend to avoid being considered disconnected"); };
    Engine::Clock::AdvanceRealtime(145.0);
    Settle();
    EXPECT_EQ(Sent().size(), 1u);
    Engine::Clock::AdvanceRealtime(6.0);
    Settle();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent().back().Status, PlayerStatus::Menu);
    EXPECT_EQ(keepAlives(), 1);

    // Another presence message moves the next keep-alive on.
    Engine::Clock::AdvanceRealtime(100.0);
    EnterScene(Scene::RaceSkinSelection);
    Settle();
    ASSERT_EQ(Sent().size(), 3u);
    Engine::Clock::AdvanceRealtime(100.0);
    Settle();
    EXPECT_EQ(Sent().size(), 3u);
    Engine::Clock::AdvanceRealtime(51.0);
    Settle();
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(Sent().back().Status, PlayerStatus::MatchSetup);

    EnterScene(Scene::Battlefield);
    for (int minute = 0; minute < 20; ++minute) {
        Engine::Clock::AdvanceRealtime(60.0);
        Settle();
    }
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(keepAlives(), 2);
    // Back in the selection scenes (same status: the move itself sends nothing), the overdue
    // keep-alive goes out at once.
    EnterScene(Scene::WeaponsSelection);
    Settle();
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_EQ(keepAlives(), 3);
}

// Going to the background tells the server the device is away, coming back that it is available
// again; the status stays as it was, and the player's own copy of it is not touched.
TEST_F(PlayerStatusTrackerTest, BackgroundAndForegroundReportTheAvailability) {
    EnterScene(Scene::RaceSkinSelection);
    Settle();
    const std::size_t before = Sent().size();
    Engine::Application::SimulatePause(true);
    Settle();
    EXPECT_TRUE(Vexlings::Game::Utils::ExecutionFlow::IsApplicationPaused());
    Engine::Application::SimulatePause(false);
    Settle();
    EXPECT_FALSE(Vexlings::Game::Utils::ExecutionFlow::IsApplicationPaused());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_EQ(sent[before].Status, PlayerStatus::MatchSetup);
    EXPECT_EQ(sent[before].Availability, ClientAvailability::Background);
    EXPECT_EQ(sent[before + 1].Status, PlayerStatus::MatchSetup);
    EXPECT_EQ(sent[before + 1].Availability, ClientAvailability::NoIssues);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Availability(), ClientAvailability::NoIssues);
}

} // namespace
