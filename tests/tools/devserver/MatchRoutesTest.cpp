// The development backend's match endpoints as a plain HTTP client meets them: only the players of
// a match act in it, only while it is on (or, for what follows it, once it has ended), only with
// what they own; the other player hears of it through the hub; invitations go to friends, and a
// search or an acknowledgement is the searching player's own.

#include "tools/devserver/DevServer.h"
#include "tools/devserver/rest/ApiExchange.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "models/fortress/Composition.h"
#include "models/match/Attack.h"
#include "models/match/MatchInvitation.h"
#include "models/match/MissingActionRequest.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class MatchRoutesTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        first = Token(0);
        second = Token(1);
        outsider = Token(2);
        match = backend->Server().Options().SeedMatchId;
    }

    httplib::Client Raw() {
        httplib::Client client(backend->BaseUrl());
        client.set_read_timeout(5, 0);
        return client;
    }
    // The password grant of a seed account from a device of its own; its access token.
    std::string Token(std::size_t account) {
        const auto& seed = backend->Account(account);
        httplib::Params form{{"username", seed.UserName}, {"password", seed.Password}, {"grant_type", "password"},
                             {"client_id", "256"}, {"client_secret", backend->Server().Options().ClientSecret}};
        auto answer = Raw().Post("/api/token", {{"X-Device-Guid", "256|device-of-" + seed.UserName}}, form);
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body).value("access_token", "") : "";
    }
    struct Answer {
        int Status = 0;
        std::string Body;
    };
    Answer Post(const std::string& token, const std::string& path, const std::string& body = "") {
        auto answer = Raw().Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        return answer ? Answer{answer->status, answer->body} : Answer{};
    }
    Answer Get(const std::string& token, const std::string& path) {
        auto answer = Raw().Get(path, {{"Authorization", "Bearer " + token}});
        return answer ? Answer{answer->status, answer->body} : Answer{};
    }
    std::string MatchPath(const std::string& action) const { return "/api/match/" + std::to_string(match) + "/" + action; }
    // The frame types the hub holds for the players' devices, in order.
    std::vector<int> DeliveredTypes() const {
        std::vector<int> types;
        for (const auto& delivery : backend->Captured().Deliveries())
            if (!delivery.Body.empty()) types.push_back(static_cast<std::uint8_t>(delivery.Body[0]));
        return types;
    }
    int Id(std::size_t account) const { return backend->Account(account).PlayerId; }

    std::string first, second, outsider;
    int match = 0;
};

TEST_F(MatchRoutesTest, OnlyThePlayersOfAMatchActInIt) {
    const std::string id = std::to_string(match);
    struct Case {
        const char* Name;
        bool IsGet;
        std::string Path;
        std::string Body;
    };
    const Case cases[] = {
        {"set-up", false, MatchPath("setup"), R"({"RaceId":1})"},
        {"readiness", true, MatchPath("isready"), ""},
        {"abort", false, MatchPath("abort"), ""},
        {"resume", false, "/api/match/resume", id},
        {"missed inputs", false, "/api/match/lastopponentaction", R"({"MatchId":)" + id + R"(,"Turn":1})"},
        {"disqualification", false, "/api/match/disqualify/" + id + "/" + std::to_string(Id(0)), ""},
        {"video boost", false, MatchPath("videoboost"), "1"},
        {"rematch", false, "/api/match/rematch", id},
        {"chat with no match", false, "/api/match/sendchat", "2"},
        {"vocal message with no match", false, "/api/match/sendvocal", R"("0f8fad5b-d9cb-469f-a165-70867728950e")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Answer answer = c.IsGet ? Get(outsider, c.Path) : Post(outsider, c.Path, c.Body);
        EXPECT_EQ(answer.Status, 403);
        EXPECT_EQ(nlohmann::json::parse(answer.Body, nullptr, false).value("exceptionType", ""),
                  "Vexlings.Exceptions.UnallowedOperationException");
    }
    // Without a token nothing is done at all.
    EXPECT_EQ(Post("", MatchPath("abort")).Status, 401);
    EXPECT_TRUE(DeliveredTypes().empty());
    auto lock = backend->State().Lock();
    EXPECT_TRUE(backend->State().FindMatch(match)->Playing);
}

// Each player sets the match up with what it owns; readiness answers the configuration message
// once both have; a player asks for the other's input it missed.
TEST_F(MatchRoutesTest, SetUpReadinessAndMissedInputs) {
    EXPECT_EQ(Post(first, MatchPath("setup"), R"({"RaceId":3,"SkinId":0})").Status, 403) << "race 3 is not the first player's";
    EXPECT_EQ(Post(first, MatchPath("setup"), R"({"RaceId":1,"SkinId":0,"WeaponsIds":{"1":99}})").Status, 403);
    EXPECT_EQ(Post(first, MatchPath("setup"), "{").Status, 400);
    const Answer setUp = Post(first, MatchPath("setup"), R"({"RaceId":7,"SkinId":70,"FortressId":12,"WeaponsIds":{"1":1,"2":2,"3":9}})");
    ASSERT_EQ(setUp.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(setUp.Body)["RaceId"], 7);
    Answer ready = Get(first, MatchPath("isready"));
    EXPECT_EQ(ready.Status, 200);
    EXPECT_TRUE(ready.Body.empty()) << "not before the other player";
    ASSERT_EQ(Post(second, MatchPath("setup"), R"({"RaceId":5,"SkinId":50})").Status, 200);
    ready = Get(second, MatchPath("isready"));
    ASSERT_EQ(ready.Body.size(), 5u);
    EXPECT_EQ(ready.Body[0], 4) << "MatchConfigurationFinished";
    EXPECT_EQ(static_cast<std::uint8_t>(ready.Body[1]) | (static_cast<std::uint8_t>(ready.Body[2]) << 8), match & 0xffff);
    // Each confirmation told the other player; the second one told both that the set-up is finished.
    EXPECT_EQ(DeliveredTypes(), (std::vector<int>{24, 24, 4, 4}));

    // The second player shoots in turn 3 (the input prefix, then animal, angle 40 and power 200).
    std::string shot(1, '\x0a');
    const auto int32 = [&shot](std::int32_t value) {
        for (int i = 0; i < 4; ++i) shot.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    int32(match);
    shot += std::string("\x03\x00", 2);
    int32(81);
    int32(-1);
    shot.push_back('\0');
    shot += std::string(8, '\0');
    shot += std::string("\x02\x28\x00\xc8", 4);
    auto posted = Raw().Post("/api/binarymessage", {{"Authorization", "Bearer " + second}}, shot, "application/octet-stream");
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 200);
    const std::string missed = "/api/match/lastopponentaction";
    const Answer attack = Post(first, missed, R"({"MatchId":)" + std::to_string(match) + R"(,"Turn":3})");
    ASSERT_EQ(attack.Status, 200);
    const auto record = nlohmann::json::parse(attack.Body);
    EXPECT_EQ(record["Id"], 81);
    EXPECT_EQ(record["AttackingPlayerId"], Id(1));
    EXPECT_EQ(record["Angle"], 40);
    EXPECT_EQ(record["Power"], 200);
    EXPECT_EQ(record["ShootingAnimal"], 2);
    // Nothing newer than that turn, and never one's own inputs.
    EXPECT_TRUE(Post(first, missed, R"({"MatchId":)" + std::to_string(match) + R"(,"Turn":4})").Body.empty());
    EXPECT_TRUE(Post(second, missed, R"({"MatchId":)" + std::to_string(match) + R"(,"Turn":1})").Body.empty());
    // The match's record, to take the match up again.
    const Answer resumed = Post(second, "/api/match/resume", std::to_string(match));
    ASSERT_EQ(resumed.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(resumed.Body)["id"], match);
}

// What follows a match: a rematch and the winner's video boost once it has ended; the boost is the
// winner's, once; an abort tells the other player; a player gone for a minute may be disqualified,
// one still in the match may not.
TEST_F(MatchRoutesTest, RematchesBoostsAbortsAndDisqualifications) {
    const std::string id = std::to_string(match);
    EXPECT_EQ(Post(first, "/api/match/rematch", id).Status, 403) << "still on";
    const std::string report = R"({"MatchId":)" + id + R"(,"WinningPlayerId":)" + std::to_string(Id(0)) + R"(,"TotalDamageInflicted":3})";
    ASSERT_EQ(Post(first, "/api/match/endgame", report).Status, 200);
    EXPECT_EQ(Post(second, MatchPath("videoboost"), "2").Status, 403) << "the loser";
    EXPECT_EQ(Post(first, MatchPath("videoboost"), "7").Status, 400);
    double coinsBefore = 0;
    {
        auto lock = backend->State().Lock();
        coinsBefore = (*backend->State().PlayerOf(Id(0)))["Balance"].value("Coins", 0.0);
    }
    const Answer boost = Post(first, MatchPath("videoboost"), "2");
    ASSERT_EQ(boost.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(boost.Body)["Rewards"][0]["Content"], 100);
    EXPECT_EQ(Post(first, MatchPath("videoboost"), "2").Status, 403) << "once per match";
    {
        auto lock = backend->State().Lock();
        EXPECT_EQ((*backend->State().PlayerOf(Id(0)))["Balance"].value("Coins", 0.0), coinsBefore + 100);
    }
    EXPECT_EQ(Post(second, "/api/match/rematch", id).Status, 200);
    EXPECT_EQ(DeliveredTypes(), (std::vector<int>{17})) << "the rematch proposed to the first player";
    // The first player takes it up: their next match, on the same sides and in the same streak, is
    // announced to both; asking again makes no other.
    EXPECT_EQ(Post(first, "/api/match/rematch", id).Status, 200);
    EXPECT_EQ(Post(second, "/api/match/rematch", id).Status, 200);
    EXPECT_EQ(DeliveredTypes(), (std::vector<int>{17, 17, 3, 3, 17}));
    {
        auto lock = backend->State().Lock();
        const int rematch = backend->State().FindMatch(match)->Rematch;
        const Vexlings::DevServer::MatchRecord* made = backend->State().FindMatch(rematch);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->Playing);
        EXPECT_EQ(made->PlayerIds[0], backend->State().FindMatch(match)->PlayerIds[0]);
        EXPECT_EQ(made->Record["StartingMatchId"], match);
        EXPECT_EQ(made->Record["LeftPlayerId"], made->PlayerIds[0]);
    }

    // A new match of the first and third players.
    int next = 0;
    {
        auto lock = backend->State().Lock();
        next = backend->State().AddMatch(Id(0), Id(2));
        // The third player is in that match right now.
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        backend->State().Presence[Id(2)] = {{"PlayerId", Id(2)}, {"Status", 3}, {"MatchId", next}, {"ReceivedAt", now}};
    }
    const std::string disqualify = "/api/match/disqualify/" + std::to_string(next) + "/" + std::to_string(Id(2));
    EXPECT_EQ(Post(first, disqualify).Status, 403) << "the opponent is still playing";
    EXPECT_EQ(Post(first, "/api/match/disqualify/" + std::to_string(next) + "/" + std::to_string(Id(0))).Status, 403);
    {
        auto lock = backend->State().Lock();
        backend->State().Presence[Id(2)]["ReceivedAt"] = 0;
    }
    EXPECT_EQ(Post(first, disqualify).Status, 200);
    {
        auto lock = backend->State().Lock();
        EXPECT_FALSE(backend->State().FindMatch(next)->Playing);
        EXPECT_EQ(backend->State().FindMatch(next)->WinnerId(), Id(0));
    }
    // An abort ends a match that is on and tells the other player.
    {
        auto lock = backend->State().Lock();
        next = backend->State().AddMatch(Id(0), Id(2));
    }
    EXPECT_EQ(Post(outsider, "/api/match/" + std::to_string(next) + "/abort").Status, 200);
    EXPECT_EQ(Post(outsider, "/api/match/" + std::to_string(next) + "/abort").Status, 403);
    EXPECT_EQ(DeliveredTypes(), (std::vector<int>{17, 17, 3, 3, 17, 26, 19}));
}

// Chat and vocal messages of the match being played go to the other player's device.
TEST_F(MatchRoutesTest, ChatAndVocalMessagesGoToTheOtherPlayer) {
    EXPECT_EQ(Post(first, "/api/match/sendchat", "3").Status, 400) << "one message at a time";
    EXPECT_EQ(Post(first, "/api/match/sendchat", "4").Status, 200);
    EXPECT_EQ(Post(first, "/api/match/sendvocal", R"("not-a-guid")").Status, 400);
    EXPECT_EQ(Post(second, "/api/match/sendvocal", R"("0f8fad5b-d9cb-469f-a165-70867728950e")").Status, 200);
    const auto deliveries = backend->Captured().Deliveries();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].Body[0], 20);
    EXPECT_EQ(deliveries[1].Body[0], 16);
    EXPECT_NE(deliveries[1].Body.find("0f8fad5b-d9cb-469f-a165-70867728950e"), std::string::npos);
    EXPECT_NE(deliveries[0].DeviceId, deliveries[1].DeviceId);
}

// Invitations go to friends; declining, and inviting back, which starts the match; searches for an
// opponent, and the acknowledgement of the one the server found, are the searching player's own.
TEST_F(MatchRoutesTest, InvitationsGoToFriendsAndSearchesAreTheSearchersOwn) {
    const std::string invite = R"({"FriendId":)" + std::to_string(Id(2)) + R"(,"MatchType":2})";
    EXPECT_EQ(Post(first, "/api/matchinvitation/send", invite).Status, 403) << "not a friend";
    {
        auto lock = backend->State().Lock();
        (*backend->State().PlayerOf(Id(0)))["Friends"] = nlohmann::json::array({{{"Id", Id(2)}}});
        (*backend->State().PlayerOf(Id(2)))["Friends"] = nlohmann::json::array({{{"Id", Id(0)}}});
    }
    const Answer sent = Post(first, "/api/matchinvitation/send", invite);
    ASSERT_EQ(sent.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(sent.Body)["FriendId"], Id(2));
    EXPECT_EQ(nlohmann::json::parse(sent.Body)["Status"], 0);
    const auto pending = nlohmann::json::parse(Get(outsider, "/api/matchinvitation/pending").Body);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["FriendId"], Id(0));
    EXPECT_EQ(pending[0]["Status"], 2) << "the friend's acknowledgement, as the invited player sees it";
    EXPECT_TRUE(nlohmann::json::parse(Get(first, "/api/matchinvitation/pending").Body).empty());
    EXPECT_EQ(nlohmann::json::parse(Post(outsider, "/api/matchinvitation/decline", std::to_string(Id(0))).Body)["Status"], 1);
    EXPECT_EQ(Post(outsider, "/api/matchinvitation/decline", std::to_string(Id(1))).Status, 403);
    // Invited again, and this time the friend invites back: the two play.
    ASSERT_EQ(Post(first, "/api/matchinvitation/send", invite).Status, 200);
    const Answer accepted = Post(outsider, "/api/matchinvitation/send", R"({"FriendId":)" + std::to_string(Id(0)) + R"(,"MatchType":2})");
    ASSERT_EQ(accepted.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(accepted.Body)["Status"], 2);
    // Each invitation reaches the friend, the refusal the inviter; the acceptance tells the inviter
    // and finds the match for both.
    EXPECT_EQ(DeliveredTypes(), (std::vector<int>{0, 2, 0, 0, 3, 3}));
    // Said again, the acceptance changes nothing.
    ASSERT_EQ(Post(first, "/api/matchinvitation/send", invite).Status, 200);
    EXPECT_EQ(DeliveredTypes().size(), 6u);

    // The third player now plays that match; only the second one may search.
    EXPECT_EQ(Post(outsider, "/api/matchmaking/start", "1").Status, 403);
    EXPECT_EQ(Post(second, "/api/matchmaking/start", "128").Status, 400);
    EXPECT_EQ(Post(first, "/api/matchmaking/start", "1").Status, 403) << "plays the seed match";
    {
        auto lock = backend->State().Lock();
        backend->State().FindMatch(match)->Playing = false;
    }
    EXPECT_EQ(Post(second, "/api/matchmaking/start", "3").Status, 200);
    EXPECT_EQ(Post(second, "/api/matchmaking/ack", "77").Status, 403) << "no opponent found for it";
    {
        auto lock = backend->State().Lock();
        EXPECT_EQ(backend->State().MatchmakingSearches.at(Id(1)), 3);
        backend->State().MatchmakingHandshakes[Id(1)] = {77, 1};
    }
    EXPECT_EQ(Post(first, "/api/matchmaking/ack", "77").Status, 403) << "another player's handshake";
    EXPECT_EQ(Post(second, "/api/matchmaking/ack", "77").Status, 200);
    EXPECT_EQ(Post(second, "/api/matchmaking/stop").Status, 200);
    auto lock = backend->State().Lock();
    EXPECT_EQ(backend->State().MatchmakingAcks.size(), 1u);
    EXPECT_FALSE(backend->State().MatchmakingSearches.contains(Id(1)));
}

TEST_F(MatchRoutesTest, TutorialStepsAreKeptOnce) {
    EXPECT_EQ(Post(first, "/api/player/tutorialcompleted/firststep").Status, 200);
    EXPECT_EQ(Post(first, "/api/player/tutorialcompleted/firststep").Status, 200);
    EXPECT_EQ(Post(first, "/api/player/tutorialcompleted/2").Status, 200);
    EXPECT_EQ(Post(first, "/api/player/tutorialcompleted/thirdstep").Status, 400);
    auto lock = backend->State().Lock();
    EXPECT_EQ(backend->State().TutorialSteps.at(Id(0)), (std::vector<int>{1, 2}));
}

// The game's client sends the bodies of its models (members at their default left out) and reads
// the answers as its models: a friend's invitation, a missed input asked for, the set-up.
TEST_F(MatchRoutesTest, TheClientsModelsAreWhatTheServerReads) {
    using namespace Vexlings::Game::ApiProxy;
    using Vexlings::Game::Battlefield::GUI::Callbacks;
    namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;
    ASSERT_TRUE(LogIn(backend->Account(0)));
    {
        auto lock = backend->State().Lock();
        (*backend->State().PlayerOf(Id(0)))["Friends"] = nlohmann::json::array({{{"Id", Id(2)}}});
    }
    const auto call = [this]<class T>(std::shared_ptr<RequestParametersWithData> parameters,
                                      std::shared_ptr<Callbacks<T>> callbacks) {
        callbacks->AddFailureHandler([](std::string, std::exception_ptr e) { ADD_FAILURE() << vx::ExceptionMessage(e); });
        ExtensionMethods::CallAsync<T>(parameters, callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    };

    Vexlings::Models::MatchInvitation invitation;
    invitation.FriendId = Id(2);
    invitation.MatchType = Vexlings::Models::MatchType::Battle;
    auto sent = std::make_shared<Callbacks<Vexlings::Models::MatchInvitation>>();
    std::optional<Vexlings::Models::MatchInvitation> answered;
    sent->AddSuccessWithResultHandler([&](Vexlings::Models::MatchInvitation value) { answered = value; });
    call(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchInvitationSend(), invitation), sent);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->FriendId, Id(2));
    EXPECT_EQ(answered->Status, Vexlings::Models::MatchInvitationStatus::SelfAck);
    EXPECT_EQ(answered->MatchType, Vexlings::Models::MatchType::Battle);

    auto missed = std::make_shared<Callbacks<std::shared_ptr<Vexlings::Models::Attack>>>();
    bool answeredAttack = false;
    missed->AddSuccessWithResultHandler([&](std::shared_ptr<Vexlings::Models::Attack> attack) { answeredAttack = attack != nullptr; });
    call(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchLastOpponentAction(),
                                                     Vexlings::Models::MissingActionRequest(match, 0)),
         missed);
    EXPECT_FALSE(answeredAttack) << "the other player has played nothing yet";

    Vexlings::Models::Composition composition;
    composition.RaceId = 7;
    composition.SkinId = 70;
    composition.WeaponsIds = std::map<Vexlings::Models::AnimalType, std::int32_t>{
        {Vexlings::Models::AnimalType::Small, 1}, {Vexlings::Models::AnimalType::Fat, 2}, {Vexlings::Models::AnimalType::Tall, 9}};
    auto confirmed = std::make_shared<Callbacks<Vexlings::Models::Composition>>();
    call(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchSetupConfirm(), composition, match), confirmed);
    auto lock = backend->State().Lock();
    EXPECT_EQ(backend->State().FindMatch(match)->Compositions.count(Id(0)), 1u);
}

} // namespace
