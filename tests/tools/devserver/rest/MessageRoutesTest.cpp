// What the development backend takes of the match logs and end-of-match reports players send: a
// log as deep as the game's own reader allows and no more than a player may store, and reports
// that agree with the outcome the server holds.

#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/servers/InProcessBackend.h"
#include "tools/devserver/state/ServerState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(MessageRoutesTest, MatchLogsAreReadToTheGamesDepthAndKeptUpToWhatAPlayerMayStore) {
    InProcessBackend backend;
    const auto [token, refresh] = backend.LogIn(backend.Account(0));
    const auto post = [&](const std::string& body) { return backend.SendAs(token, "POST", "/api/log/addmatchlog", body).Status; };
    EXPECT_EQ(post(Nested(100)), 200);
    EXPECT_EQ(post(Nested(200)), 400) << "deeper than the game's reader goes";
    EXPECT_EQ(post(Nested(100000)), 400);

    // Batches of a megabyte until the server keeps no more of this player: 16 MiB in all.
    constexpr std::size_t kKeptOfAPlayer = std::size_t{16} << 20;
    const std::string batch = nlohmann::json{{"MatchId", 5001}, {"Logs", std::string((1u << 20) - 40, 'a')}}.dump();
    std::size_t accepted = 0;
    while (accepted < 40 && post(batch) == 200) ++accepted;
    const std::size_t stored = Nested(100).size() + accepted * batch.size();
    EXPECT_LE(stored, kKeptOfAPlayer);
    EXPECT_GT(stored + batch.size(), kKeptOfAPlayer);
    const auto refused = backend.SendAs(token, "POST", "/api/log/addmatchlog", batch);
    EXPECT_EQ(refused.Status, 403);
    EXPECT_EQ(nlohmann::json::parse(refused.Body)["exceptionType"], "Vexlings.Exceptions.UnallowedOperationException");
    // Another player's logs are their own.
    const auto [other, otherRefresh] = backend.LogIn(backend.Account(1));
    EXPECT_EQ(backend.SendAs(other, "POST", "/api/log/addmatchlog", batch).Status, 200);
    auto lock = backend.Server().State().Lock();
    EXPECT_EQ(backend.Server().State().MatchLogs.size(), accepted + 2);
}

// One player's report ends the match for both; a second report that contradicts the outcome the
// server holds is refused and not kept, whoever sends it; a resignation is such an outcome too.
TEST(MessageRoutesTest, AReportThatContradictsTheServersOutcomeIsRefused) {
    InProcessBackend backend;
    const int match = backend.Server().Options().SeedMatchId;
    const int first = backend.Account(0).PlayerId;
    const int second = backend.Account(1).PlayerId;
    const auto [firstToken, r1] = backend.LogIn(backend.Account(0));
    const auto [secondToken, r2] = backend.LogIn(backend.Account(1));
    const auto report = [&](const std::string& token, long long matchId, long long winner, double damage) {
        const std::string body = R"({"MatchId":)" + std::to_string(matchId) + R"(,"WinningPlayerId":)" + std::to_string(winner) +
                                 R"(,"TotalDamageInflicted":)" + nlohmann::json(damage).dump() + "}";
        return backend.SendAs(token, "POST", "/api/match/endgame", body).Status;
    };
    const auto reports = [&] {
        auto lock = backend.Server().State().Lock();
        return backend.Server().State().EndgameReports.size();
    };

    EXPECT_EQ(report(firstToken, match + (1LL << 32), first, 10.0), 400) << "an id beyond 32 bits is no match of 32 bits";
    EXPECT_EQ(report(firstToken, match, first, 10.0), 200);
    {
        auto lock = backend.Server().State().Lock();
        EXPECT_FALSE(backend.Server().State().FindMatch(match)->Playing);
    }
    EXPECT_EQ(report(secondToken, match, second, 10.0), 403) << "the other winner";
    EXPECT_EQ(report(secondToken, match, first, 10.5), 403) << "another damage total";
    EXPECT_EQ(report(firstToken, match, second, 10.0), 403) << "the first reporter changing its mind";
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(report(secondToken, match, first, 10.0004), 200) << "the same outcome, within the sync check's margin";
    EXPECT_EQ(report(firstToken, match, first, 10.0), 200) << "a report sent again is answered again";
    EXPECT_EQ(reports(), 2u);

    // A match given up: the other player won it, whatever the one who resigned reports.
    const int next = [&] {
        auto lock = backend.Server().State().Lock();
        return backend.Server().State().AddMatch(first, second);
    }();
    EXPECT_EQ(backend.SendAs(secondToken, "POST", "/api/match/surrender").Status, 200);
    EXPECT_EQ(report(secondToken, next, second, 3.0), 403);
    EXPECT_EQ(report(firstToken, next, first, 3.0), 200);
}

// The winner of a match still on is the server's to say, from its record of the attacks: the
// player of the last attack. A report that claims otherwise (the rewards of a pending match claimed
// by its loser) is refused, kept nowhere and leaves the match on; a match without any attack cannot
// be reported won at all.
TEST(MessageRoutesTest, APendingMatchIsWonByWhomTheAttacksSayNotByTheClaim) {
    namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
    InProcessBackend backend;
    const int first = backend.Account(0).PlayerId;
    const int second = backend.Account(1).PlayerId;
    const auto [firstToken, r1] = backend.LogIn(backend.Account(0));
    const auto [secondToken, r2] = backend.LogIn(backend.Account(1));
    const int match = [&] {
        auto lock = backend.Server().State().Lock();
        return backend.Server().State().AddMatch(first, second);
    }();
    const auto claim = [&](const std::string& token, int winner) {
        const std::string body = R"({"MatchId":)" + std::to_string(match) + R"(,"WinningPlayerId":)" + std::to_string(winner) +
                                 R"(,"TotalDamageInflicted":0})";
        return backend.SendAs(token, "POST", "/api/match/endgame", body).Status;
    };
    const auto shoot = [&](const std::string& token, std::int16_t turn) {
        Messages::ShootMessage shot(match, turn);
        const auto frame = Messages::BinaryMessagesExtensions::ToBytes(&shot);
        return backend.SendAs(token, "POST", "/api/binarymessage", std::string(frame.begin(), frame.end())).Status;
    };
    const auto kept = [&] {
        auto lock = backend.Server().State().Lock();
        return std::pair(backend.Server().State().EndgameReports.size(), backend.Server().State().FindMatch(match)->Playing);
    };

    EXPECT_EQ(claim(secondToken, second), 403) << "no attack yet";
    ASSERT_EQ(shoot(firstToken, 1), 200);
    ASSERT_EQ(shoot(secondToken, 2), 200);
    ASSERT_EQ(shoot(firstToken, 3), 200);
    EXPECT_EQ(claim(secondToken, second), 403) << "the loser claiming the win";
    EXPECT_EQ(claim(firstToken, second), 403) << "whoever claims it";
    EXPECT_EQ(kept(), std::pair(std::size_t{0}, true));
    EXPECT_EQ(claim(secondToken, first), 200);
    EXPECT_EQ(kept(), std::pair(std::size_t{1}, false));
    EXPECT_EQ(claim(firstToken, first), 200);
    auto lock = backend.Server().State().Lock();
    EXPECT_EQ(backend.Server().State().FindMatch(match)->WinnerId(), first);
}

} // namespace
