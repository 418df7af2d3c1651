// The development backend's friend endpoints as a plain HTTP client meets them: a search takes a
// name text of bounded length and answers with the players whose name holds it, each with the
// searcher's friendship; a friend request waits for the other player's own request, then both are
// friends and the profile lists each with its friendship; the social-network ids of the caller's
// network friends name the players who linked them; bad input is refused and changes nothing.

#include "tools/devserver/DevServer.h"

#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/state/ServerState.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

class FriendRoutesTest : public Vexlings::Testing::BackendTest {
protected:
    httplib::Client Raw() {
        httplib::Client client(backend->BaseUrl());
        client.set_read_timeout(5, 0);
        return client;
    }
    std::string Token(std::size_t account) {
        const auto& seed = backend->Account(account);
        httplib::Params form{{"username", seed.UserName}, {"password", seed.Password}, {"grant_type", "password"},
                             {"client_id", "256"}, {"client_secret", backend->Server().Options().ClientSecret}};
        auto answer = Raw().Post("/api/token", {{"X-Device-Guid", "256|device-of-" + seed.UserName}}, form);
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body).value("access_token", "") : "";
    }
    std::pair<int, nlohmann::json> Post(const std::string& token, const std::string& path, const std::string& body) {
        auto answer = Raw().Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        if (!answer) return {0, nullptr};
        return {answer->status, answer->status == 200 ? nlohmann::json::parse(answer->body) : nlohmann::json(answer->body)};
    }
    // The friendship the profile lists for the friend, or -1 when it does not list him.
    int FriendshipInProfile(const std::string& token, int friendId) {
        const auto [status, profile] = Post(token, "/api/player", "");
        EXPECT_EQ(status, 200);
        for (const auto& entry : profile.value("Friends", nlohmann::json::array()))
            if (entry.value("Id", 0) == friendId) {
                EXPECT_TRUE(entry.contains("Name")) << "the profile shows who the friend is";
                return entry.value("Friendship", -1);
            }
        return -1;
    }
    int Id(std::size_t account) const { return backend->Account(account).PlayerId; }
};

TEST_F(FriendRoutesTest, ASearchFindsPlayersByPartOfTheirName) {
    const std::string token = Token(0);
    struct Case {
        std::string Body;
        int Status;
        std::vector<std::string> Found;
    };
    const Case cases[] = {
        {R"("ank")", 200, {"Ranker"}},
        {R"("VETER")", 200, {"Veteran"}},
        {R"("er")", 200, {"Newcomer", "Veteran", "Ranker"}},
        {R"("nobody at all")", 200, {}},
        {R"("")", 400, {}},
        {"\"" + std::string(65, 'a') + "\"", 400, {}},
        {"42", 400, {}},
        {"not json", 400, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body.substr(0, 20));
        const auto [status, found] = Post(token, "/api/player/search", c.Body);
        ASSERT_EQ(status, c.Status);
        if (status != 200) continue;
        std::vector<std::string> names;
        for (const auto& player : found) {
            names.push_back(player.value("Name", ""));
            EXPECT_FALSE(player.contains("Balance")) << "only the public profile";
        }
        std::sort(names.begin(), names.end());
        auto expected = c.Found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(FriendRoutesTest, AFriendRequestWaitsForTheOtherPlayersOwn) {
    const std::string newcomer = Token(0), veteran = Token(1);
    EXPECT_EQ(Post(newcomer, "/api/player/addfriend", std::to_string(Id(0))).first, 400) << "not one's own friend";
    EXPECT_EQ(Post(newcomer, "/api/player/addfriend", "987654").first, 404);
    EXPECT_EQ(Post(newcomer, "/api/player/addfriend", R"("1002")").first, 400);
    EXPECT_EQ(FriendshipInProfile(newcomer, Id(1)), -1) << "refusals change nothing";

    const auto [asked, him] = Post(newcomer, "/api/player/addfriend", std::to_string(Id(1)));
    ASSERT_EQ(asked, 200);
    EXPECT_EQ(him.value("Id", 0), Id(1));
    EXPECT_EQ(him.value("Friendship", 0), 2) << "invitation sent";
    EXPECT_EQ(FriendshipInProfile(newcomer, Id(1)), 2);
    EXPECT_EQ(FriendshipInProfile(veteran, Id(0)), 3) << "invitation received";
    const auto [search, found] = Post(veteran, "/api/player/search", R"("Newcomer")");
    ASSERT_EQ(search, 200);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].value("Friendship", 0), 3);

    const auto [answered, her] = Post(veteran, "/api/player/addfriend", std::to_string(Id(0)));
    ASSERT_EQ(answered, 200);
    EXPECT_EQ(her.value("Friendship", 0), 4) << "both asked: friends";
    EXPECT_EQ(FriendshipInProfile(newcomer, Id(1)), 4);
    EXPECT_EQ(FriendshipInProfile(veteran, Id(0)), 4);
}

// The players behind social-network ids, in the order asked and once each, with the network id and
// the caller's friendship; ids nobody linked and the caller's own are left out; the invited friends
// are taken as a list of ids. A list that is no list of positive ids, or too long, is refused.
TEST_F(FriendRoutesTest, SocialNetworkIdsNameThePlayersWhoLinkedThem) {
    const std::string token = Token(0);
    {
        auto lock = backend->State().Lock();
        backend->State().ExternalLinks[{1, "9001"}] = Id(1);
        backend->State().ExternalLinks[{1, "9002"}] = Id(0);
        backend->State().ExternalLinks[{4, "9003"}] = Id(2);
    }
    ASSERT_EQ(Post(token, "/api/player/addfriend", std::to_string(Id(1))).first, 200);
    const auto [status, players] = Post(token, "/api/player/facebookplayers", "[9003, 9002, 9001, 9004, 9001]");
    ASSERT_EQ(status, 200);
    ASSERT_EQ(players.size(), 1u) << players.dump();
    EXPECT_EQ(players[0].value("Id", 0), Id(1));
    EXPECT_EQ(players[0].value("FacebookId", 0LL), 9001);
    EXPECT_EQ(players[0].value("Friendship", 0), 2);
    EXPECT_EQ(Post(token, "/api/player/fbfriendsinvited", "[9005, 9006]").first, 200);

    std::string tooMany = "[";
    for (int i = 1; i <= 5001; ++i) tooMany += std::to_string(i) + (i < 5001 ? "," : "]");
    for (const std::string& body : {std::string(R"("9001")"), std::string("[0]"), std::string("[-4]"), std::string(R"(["9001"])"),
                                    std::string("[1.5]"), std::string("{}"), tooMany})
        for (const char* path : {"/api/player/facebookplayers", "/api/player/fbfriendsinvited"}) {
            SCOPED_TRACE(std::string(path) + " " + body.substr(0, 20));
            EXPECT_EQ(Post(token, path, body).first, 400);
        }
    EXPECT_EQ(Post("not-a-token", "/api/player/facebookplayers", "[9001]").first, 401);
}

} // namespace
