// The lobby's own handlers of the server's messages as the dispatcher runs them: the end of a
// match's set-up loads the battle only for the current match and only from a selection scene, an
// aborted match is announced in a box that leads back to the main menu, a server error reaches the
// error display, and a resync in the battle scene before its controller exists is only logged.

#include "lobby/LobbyClient.h"

#include "lobby/MatchSetup.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/StringMessage.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/servers/LobbyTest.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessageType;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class LobbyClientHandlersTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Engine::SceneManager::RegisterScene("RaceSkinSelection", [](Engine::Scene) {});
        LogInGame(2);
    }

    // An online match being set up, in the race and skin scene.
    void SetUpOnlineMatch(std::int32_t id) {
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(id);
        record->LeftPlayerId = backend->Account(2).PlayerId;
        record->RightPlayerId = backend->Account(3).PlayerId;
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineOpponent;
        record->MatchType = Vexlings::Models::MatchType::Skirmish;
        MatchSetup::ConfigureNewMatch(record);
        ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }, 20));
    }
    void Receive(std::shared_ptr<Messages::IBinaryMessage> message) {
        lobby->HandleMessageReceived(std::move(message));
        game->RunFrames(3);
    }
};

TEST_F(LobbyClientHandlersTest, TheEndOfTheSetUpLoadsTheBattleOfTheCurrentMatchOnly) {
    SetUpOnlineMatch(6100);
    Receive(std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::MatchConfigurationFinished, 6200));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::RaceSkinSelection)) << "another match's end of set-up is dropped";
    Receive(std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::MatchConfigurationFinished, 6100));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Battlefield));
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(6100));
}

TEST_F(LobbyClientHandlersTest, AnAbortedMatchIsAnnouncedAndLeadsBackToTheMainMenu) {
    SetUpOnlineMatch(6101);
    Receive(std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::MatchAborted, 6101));
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text, "Oh noes!\nYour opponent just aborted this match.");
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu); }, 60));
    EXPECT_EQ(MatchSetup::Current(), nullptr) << "the main menu drops the set-up";
}

TEST_F(LobbyClientHandlersTest, AServerErrorIsShownAndAResyncWithoutABattleControllerIsOnlyLogged) {
    Receive(std::make_shared<Messages::StringMessage>(BinaryMessageType::Error, "The lobby is closing"));
    ASSERT_TRUE(RunUntil([&] { return !shownErrors.empty(); }));
    EXPECT_NE(shownErrors.back().find("There has been a problem communicating with game lobby"), std::string::npos) << shownErrors.back();
    SetUpOnlineMatch(6102);
    EnterScene(Scene::Battlefield);
    Receive(std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::NeedToResync, 6102));
    EXPECT_EQ(game->Log().Count("Unable to process this resync message now: there's no active Match running."), 1);
}

// The other player took up an interrupted match: the box names the player; joining takes the
// match up again from the server ("match/resume") and, its set-up long done, goes to the battle.
TEST_F(LobbyClientHandlersTest, AResumedMatchIsOfferedAndJoiningGoesStraightToTheBattle) {
    RestartGame();
    LogInGame(0);
    EnterScene(Scene::MainMenu);
    const int matchId = backend->Server().Options().SeedMatchId;
    const int other = backend->Account(1).PlayerId;
    {
        // Interrupted while being played: past its set-up.
        auto lock = backend->State().Lock();
        backend->State().FindMatch(matchId)->Record["Status"] = static_cast<int>(Vexlings::Models::MatchStatus::Started);
    }
    Receive(std::make_shared<Messages::MatchCreationMessage>(BinaryMessageType::MatchResumed, matchId, other, matchId));
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title, "Match resuming");
    EXPECT_NE(box->Text.find(backend->Account(1).UserName), std::string::npos) << box->Text;
    // The box writes the emphasis in its own style.
    EXPECT_NE(box->Text.find("has just <style=EM>resumed an interrupted match</style> you were playing together."), std::string::npos)
        << box->Text;
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 300));
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(matchId));
    bool resumed = false;
    for (const auto& request : backend->Captured().Requests()) resumed = resumed || request.Path == "/api/match/resume";
    EXPECT_TRUE(resumed);
}

} // namespace
