// The search for a random opponent against the development backend and its hub: the search taken,
// the server's handshake answered with its id, the found match started through the match set-up
// (its record fetched, the race and skin scene after the panel's time), and the session's events
// in their order; a found match whose record cannot be fetched does not block the next one.

#include "lobby/MatchmakingSession.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/PlayerStatusTracker.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "models/match/Match.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/LobbyTest.h"

#include "engine/core/Time.h"
#include "engine/core/scene/SceneManager.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::ApiProxy::MatchSetupStatus;
using Vexlings::Game::ApiProxy::MatchmakingSession;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchmakingType;

// The game plays the third seed account; the fourth searches from a device of its own, by REST.
constexpr std::size_t kGameAccount = 2;
constexpr std::size_t kOtherAccount = 3;

class MatchmakingSessionTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        for (const char* scene : {"Arena", "RaceSkinSelection"}) Engine::SceneManager::RegisterScene(scene, [](Engine::Scene) {});
        LogInGame(kGameAccount);
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
        EnterScene(Scene::Arena);
        session = &lobby->Matchmaking();
        for (auto [event, name] : {std::pair{&session->MatchmakingStarted, "started"}, std::pair{&session->MatchmakingStopped, "stopped"},
                                   std::pair{&session->MatchFound, "found"}})
            event->Add(vx::Delegate<void()>::FromCallable(name, [this, name = std::string(name)] { events.push_back(name); }));
    }

    httplib::Client Raw() {
        httplib::Client client(backend->BaseUrl());
        client.set_read_timeout(5, 0);
        // The hub needs TLS, and the REST server shares its authority.
        client.set_ca_cert_path(backend->AuthorityFile().string());
        return client;
    }
    std::string OtherToken() {
        const auto& seed = backend->Account(kOtherAccount);
        httplib::Params form{{"username", seed.UserName}, {"password", seed.Password}, {"grant_type", "password"},
                             {"client_id", "256"}, {"client_secret", backend->Server().Options().ClientSecret}};
        auto answer = Raw().Post("/api/token", {{"X-Device-Guid", "256|device-of-" + seed.UserName}}, form);
        otherToken = answer && answer->status == 200 ? nlohmann::json::parse(answer->body).value("access_token", "") : "";
        return otherToken;
    }
    int OtherPost(const std::string& token, const std::string& path, const std::string& body) {
        auto answer = Raw().Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        return answer ? answer->status : 0;
    }
    // The game's requests to these paths, in order.
    std::vector<std::string> GamePaths(const std::vector<std::string>& wanted) {
        std::vector<std::string> paths;
        for (const auto& request : backend->Captured().Requests())
            if (std::find(wanted.begin(), wanted.end(), request.Path) != wanted.end() && request.Header("Authorization") != "Bearer " + otherToken) paths.push_back(request.Path);
        return paths;
    }
    void DeliverToGame(const std::shared_ptr<Messages::IBinaryMessage>& message) {
        const auto bytes = Messages::BinaryMessagesExtensions::ToBytes(message.get());
        backend->Hub().Deliver(AuthenticationManager::DeviceId(), std::string(bytes.begin(), bytes.end()));
    }

    MatchmakingSession* session = nullptr;
    std::vector<std::string> events;
    std::string otherToken;
};

TEST_F(MatchmakingSessionTest, ASearchIsAcknowledgedThenTheFoundMatchStartsInOrder) {
    const int me = backend->Account(kGameAccount).PlayerId;
    const int other = backend->Account(kOtherAccount).PlayerId;
    auto caller = std::make_shared<Callbacks<>>();
    session->StartLookingForMatch(MatchmakingType::Arena, caller);
    ASSERT_TRUE(RunUntilReal([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_EQ(lobby->PlayerStatus()->CurrentStatus(), Vexlings::PlayerStatus::WaitingForAutoMatchmaking);

    // A second search while one runs is refused with the user's text, and the first goes on.
    std::string refusal;
    auto second = std::make_shared<Callbacks<>>();
    second->AddFailureHandler([&](std::string, std::exception_ptr error) { refusal = vx::DescribeException(error); });
    session->StartLookingForMatch(MatchmakingType::Arena, second);
    EXPECT_NE(refusal.find("Already looking for a match"), std::string::npos) << refusal;
    EXPECT_TRUE(session->IsLookingForMatch());

    // The other player searches too: both are sent a handshake; the game answers its own.
    const std::string token = OtherToken();
    ASSERT_EQ(OtherPost(token, "/api/matchmaking/start", "1"), 200);
    std::int64_t mine = 0;
    std::int64_t theirs = 0;
    {
        auto lock = backend->State().Lock();
        mine = backend->State().MatchmakingHandshakes.at(me).first;
        theirs = backend->State().MatchmakingHandshakes.at(other).first;
    }
    ASSERT_TRUE(RunUntilReal([&] {
        auto lock = backend->State().Lock();
        return !backend->State().MatchmakingAcks.empty();
    }));
    {
        auto lock = backend->State().Lock();
        EXPECT_EQ(backend->State().MatchmakingAcks[0]["PlayerId"], me);
        EXPECT_EQ(backend->State().MatchmakingAcks[0]["HandshakeId"], mine);
    }
    EXPECT_EQ(events, std::vector<std::string>{"started"});

    // The other acknowledges: the match is made and announced; the set-up loads it.
    ASSERT_EQ(OtherPost(token, "/api/matchmaking/ack", std::to_string(theirs)), 200);
    ASSERT_TRUE(RunUntilReal([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "found", "stopped"}));
    EXPECT_FALSE(session->IsLookingForMatch());
    const double found = Engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(RunUntilReal([&] { return MatchSetup::Status() == MatchSetupStatus::Configuring; }));
    int matchId = 0;
    {
        auto lock = backend->State().Lock();
        matchId = backend->State().CurrentMatchOf(me)->Id;
    }
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(matchId));
    EXPECT_EQ(MatchSetup::OpponentType(), Vexlings::Models::OpponentType::RandomOnlineOpponent);
    EXPECT_EQ(GamePaths({"/api/matchmaking/start", "/api/matchmaking/ack", "/api/match/some"}),
              (std::vector<std::string>{"/api/matchmaking/start", "/api/matchmaking/ack", "/api/match/some"}));
    ASSERT_TRUE(RunUntilReal([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }));
    EXPECT_GE(Engine::Time::unscaledTimeAsDouble() - found, 3.4) << "the match-starting panel's 3.5 s online";
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Configuring);
}

// The handshake of another kind of match, and one while no search runs, are not answered.
TEST_F(MatchmakingSessionTest, HandshakesThatDoNotMatchTheSearchAreNotAnswered) {
    session->ProcessAckRequest(5, MatchmakingType::Arena, nullptr);
    EXPECT_EQ(game->Log().Count("Cannot accept this ACK request: MatchmakingSession is not currently looking for a match."), 1);
    session->MatchTypeSearched = MatchmakingType::Arena;
    session->ProcessAckRequest(5, MatchmakingType::Ranked, nullptr);
    EXPECT_EQ(game->Log().Count("Cannot accept this ACK request: requested MatchType (Ranked) is not the one we are looking for (Arena)."), 1);
    game->RunFrames(30);
    for (const auto& request : backend->Captured().Requests()) EXPECT_NE(request.Path, "/api/matchmaking/ack");
    session->Reset(false);
}

// A found match the server cannot give the record of fails its start and no longer waits to be
// loaded: the next match found starts.
TEST_F(MatchmakingSessionTest, AFailedRecordFetchDoesNotBlockTheNextMatchFound) {
    const int me = backend->Account(kGameAccount).PlayerId;
    const int other = backend->Account(kOtherAccount).PlayerId;
    DeliverToGame(std::make_shared<Messages::MatchCreationMessage>(Messages::BinaryMessageType::MatchFound, 987654, other, 987654));
    ASSERT_TRUE(RunUntilReal([] { return MatchSetup::Status() == MatchSetupStatus::InitialLoadingFromServer; }));
    ASSERT_TRUE(RunUntilReal([] { return MatchSetup::Status() == MatchSetupStatus::NotPlaying; }));
    EXPECT_EQ(events, std::vector<std::string>{"found"}) << "no search ran: no stop";

    int matchId = 0;
    {
        auto lock = backend->State().Lock();
        matchId = backend->State().AddMatch(me, other);
        backend->State().FindMatch(matchId)->Record = {{"Id", matchId}, {"LeftPlayerId", me}, {"RightPlayerId", other},
                                                       {"OpponentType", 9}, {"MatchType", 4}, {"Status", 0}};
    }
    DeliverToGame(std::make_shared<Messages::MatchCreationMessage>(Messages::BinaryMessageType::MatchFound, matchId, other, matchId));
    ASSERT_TRUE(RunUntilReal([] { return MatchSetup::Status() == MatchSetupStatus::Configuring; }));
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(matchId));
}

} // namespace
