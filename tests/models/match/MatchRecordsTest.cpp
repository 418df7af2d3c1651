/*
 * Tests the match records: the rules a match gets from its kind and from its own changes, their
 * JSON form, timezone shifts, and expiry by the clock. Rule tests build a bare Match, add rules
 * with AssignRule and read RuleModifiers, which merges the preset with the specific rules on its
 * first successful call and keeps the result, so the order of those calls matters. Clock tests use
 * a fixture that replaces the program's UTC time with a field they can move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "models/fortress/Composition.h"
#include "models/json/Json.h"
#include "models/match/EndgameOutcome.h"
#include "models/match/EndgameStatus.h"
#include "models/match/Match.h"
#include "models/match/MatchInvitation.h"
#include "models/match/MatchPresetParameters.h"
#include "models/match/MissingActionRequest.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/player/Player.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;
using R = RuleModifiers;

vx::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return vx::DateTime(year, month, day, hour, minute, 0, vx::DateTimeKind::Utc);
}

Match OfType(MatchType type) {
    Match match;
    match.MatchType = type;
    return match;
}

TEST(MatchRecordsTest, PresetsByKind) {
    EXPECT_EQ(MatchPresetParameters::GetPreset(MatchType::Tutorial).RuleModifiers(),
              (Match::RuleSet{{R::AngerMultiplier, -42}, {R::DamageModifier, 300}}));
    EXPECT_EQ(MatchPresetParameters::GetPreset(MatchType::Battle).RuleModifiers().at(R::AlteredCoinRewards), 150);
    EXPECT_TRUE(MatchPresetParameters::GetPreset(MatchType::Debug).RuleModifiers().empty());
    // A preset belongs to a single kind: Invalid and a combination of two kinds are both refused.
    EXPECT_THROW(MatchPresetParameters::GetPreset(MatchType::Invalid), vx::NotSupportedException);
    EXPECT_THROW(MatchPresetParameters::GetPreset(MatchType::Brawl | MatchType::Battle), vx::NotSupportedException);
}

TEST(MatchRecordsTest, MergedRulesOfAMatch) {
    const Match brawl = OfType(MatchType::Brawl);
    EXPECT_EQ(brawl.AllowedFortressCategories(), FortressCategory::Blockhouse);
    EXPECT_EQ(brawl.CompositionAssignmentMode(), R::RandomPicks);

    Match local = OfType(MatchType::Brawl);
    local.AssignRule(R::RandomPicks, 0);
    EXPECT_EQ(local.RuleModifiers().at(R::RandomPicks), 0);
    EXPECT_EQ(local.CompositionAssignmentMode(), R::RandomPicks); // the key is there

    EXPECT_EQ(OfType(MatchType::Warfare).AllowedFortressCategories(), FortressCategory::All);
    const Match debug = OfType(MatchType::Debug);
    // The Debug preset is empty, so the getters fall back to all categories and to no assignment
    // mode.
    EXPECT_TRUE(debug.RuleModifiers().empty());
    EXPECT_EQ(debug.AllowedFortressCategories(), FortressCategory::All);
    EXPECT_EQ(debug.CompositionAssignmentMode(), R::None);

    Match skirmish = OfType(MatchType::Skirmish);
    // Merging adds: the preset's 50 and the match's own 10 give 60.
    skirmish.AssignRule(R::AngerMultiplier, 10);
    EXPECT_EQ(skirmish.RuleModifiers().at(R::AngerMultiplier), 60);
    // Worked out once: later rules do not change it.
    skirmish.AssignRule(R::AngerMultiplier, 5);
    // AssignRule adds to a value already there, 10 + 5 = 15, but the merged 60 was kept from the
    // first call and stays.
    EXPECT_EQ(skirmish.SpecificRuleModifiers->at(R::AngerMultiplier), 15);
    EXPECT_EQ(skirmish.RuleModifiers().at(R::AngerMultiplier), 60);
    // The preset itself is never touched.
    EXPECT_EQ(MatchPresetParameters::GetPreset(MatchType::Skirmish).RuleModifiers().at(R::AngerMultiplier), 50);

    Match broken = OfType(MatchType::Brawl);
    // Brawl's preset already holds DamageModifier at 100, and a specific value for that rule
    // cannot be merged into it, so working out the rules throws.
    broken.AssignRule(R::DamageModifier, 10);
    EXPECT_THROW(broken.RuleModifiers(), vx::NotSupportedException);
    broken.SpecificRuleModifiers.reset();
    EXPECT_EQ(broken.RuleModifiers().at(R::DamageModifier), 100); // not cached after the failure
    EXPECT_THROW(OfType(MatchType::Invalid).RuleModifiers(), vx::NotSupportedException);
}

TEST(MatchRecordsTest, MatchJsonForm) {
    // Member names come in camel case, enums as numbers, and the rule keys as a name or as a
    // number: "4" is AlteredXpRewards.
    const auto match = ParseJson<Match>(R"({
        "id": 300, "leftPlayerId": 1, "rightPlayerId": 2, "rightPlayer": {"id": 2, "name": "Bo"},
        "leftComposition": {"raceId": 1, "skinId": 10, "fortressId": 9001, "weaponsIds": {"Small": 1, "Fat": 2, "Tall": 3}},
        "matchStartTime": "2024-06-01T10:00:00Z", "matchExpiryTime": "2024-06-03T10:00:00Z", "matchType": 8,
        "opponentType": 9, "status": 2, "startingMatchId": 290, "playerInTurn": 2,
        "attacksPerformed": [{"id": 1, "shootingAnimal": 2, "angle": 45, "power": 200, "attackingPlayerId": 1, "type": 0, "turn": 1},
                             {"id": 2, "attackingPlayerId": 2, "type": 1, "turn": 2}],
        "specificRuleModifiers": {"AngerMultiplier": 10, "4": 20}
    })");
    EXPECT_EQ(match.RightPlayer->Name(), "Bo");
    EXPECT_TRUE(match.LeftComposition->AreWeaponsConfigured());
    EXPECT_FALSE(match.MatchEndTime);
    ASSERT_EQ(match.AttacksPerformed.size(), 2u);
    EXPECT_EQ(match.AttacksPerformed[0].ToString(), "Shoot (Vexling: Fat, Angle: 45, Power: 200, Turn: 1, Player: 1)");
    EXPECT_EQ(match.SpecificRuleModifiers->at(R::AlteredXpRewards), 20);
    // The specific 20 is added to a preset value of 100.
    EXPECT_EQ(match.RuleModifiers().at(R::AlteredXpRewards), 120);
    const std::string text = ToJson(match);
    // A key that was read as a number is written back by its name.
    EXPECT_NE(text.find(R"("SpecificRuleModifiers":{"AngerMultiplier":10,"AlteredXpRewards":20})"), std::string::npos) << text;
    // The merged rules were worked out just above and must still stay out of the text. The opening
    // quote in the search keeps it from matching SpecificRuleModifiers.
    EXPECT_EQ(text.find(R"("RuleModifiers")"), std::string::npos);
    // Compares text with text: once in the written form, another round trip must change nothing.
    EXPECT_EQ(ToJson(ParseJson<Match>(text)), text);
}

TEST(MatchRecordsTest, TimezoneShiftOfEveryRecord) {
    Match match;
    match.MatchStartTime = Utc(2024, 1, 1);
    match.MatchExpiryTime = Utc(2024, 1, 2);
    // The shift is in hours and may be negative or fractional; an end time that is not set stays
    // unset.
    match.AdjustTimezone(-1);
    EXPECT_EQ(match.MatchStartTime, Utc(2023, 12, 31, 23));
    EXPECT_FALSE(match.MatchEndTime);
    match.MatchEndTime = Utc(2024, 1, 3);
    match.AdjustTimezone(2);
    EXPECT_EQ(*match.MatchEndTime, Utc(2024, 1, 3, 2));

    RecentMatch recent;
    recent.SetMatchStartTime(Utc(2024, 1, 1));
    recent.MatchEndTime = Utc(2024, 1, 1, 1);
    recent.AdjustTimezone(0.5);
    EXPECT_EQ(recent.MatchStartTime(), Utc(2024, 1, 1, 0, 30));
    EXPECT_EQ(recent.MatchEndTime, Utc(2024, 1, 1, 1, 30));

    MatchInvitation invitation;
    invitation.LastAckTime = Utc(2024, 1, 1);
    invitation.AdjustTimezone(3);
    EXPECT_EQ(invitation.LastAckTime, Utc(2024, 1, 1, 3));
}

// Runs a test against a clock that stands still until the test assigns _now.
class MatchClockTest : public testing::Test {
protected:
    // The provider reads _now through this, so a change to the field shows at the next call.
    // TearDown must remove it, or it would point into a destroyed fixture.
    void SetUp() override { vx::DateTime::SetUtcNowProvider([this] { return _now; }); }
    void TearDown() override { vx::DateTime::SetUtcNowProvider({}); }
    vx::DateTime _now = Utc(2024, 6, 1, 12);
};

TEST_F(MatchClockTest, PendingMatchesExpireByTheUtcClock) {
    // Minutes of grace after the expiry time: none for an invited friend, five for the other kinds
    // tried here.
    EXPECT_EQ(Match::AutoExpireThreshold(OpponentType::FriendUponInvite), 0.0f);
    for (OpponentType type : {OpponentType::RandomOnlineOpponent, OpponentType::RankedOpponent, OpponentType::LocalAi})
        EXPECT_EQ(Match::AutoExpireThreshold(type), 5.0f) << ToString(type);

    PendingMatch friendMatch;
    friendMatch.OpponentType = OpponentType::FriendUponInvite;
    friendMatch.MatchExpiryTime = _now.AddSeconds(-1);
    EXPECT_TRUE(friendMatch.IsExpired());

    PendingMatch random = friendMatch;
    random.OpponentType = OpponentType::RandomOnlineOpponent;
    EXPECT_FALSE(random.IsExpired());
    // One of the 300 seconds of grace is already used: 5 - 1/60, about 4.983 minutes.
    EXPECT_NEAR(random.MinutesRemaining(), 5.0 - 1.0 / 60.0, 1e-9);
    // Now 5 minutes and 1 second past the expiry, beyond the grace.
    _now = _now.AddMinutes(5);
    EXPECT_TRUE(random.IsExpired());
}

TEST_F(MatchClockTest, InvitationsCanBeSentAgainAfterAnHour) {
    MatchInvitation invitation;
    // The wait counts from the last acknowledgement and, among the statuses tried, applies to
    // SelfAck alone: FriendAck and SelfReject may send at once.
    invitation.LastAckTime = _now;
    invitation.Status = MatchInvitationStatus::FriendAck;
    EXPECT_TRUE(invitation.CanSendInvitationNow());
    invitation.Status = MatchInvitationStatus::SelfReject;
    EXPECT_TRUE(invitation.CanSendInvitationNow());
    invitation.Status = MatchInvitationStatus::SelfAck;
    EXPECT_FALSE(invitation.CanSendInvitationNow());
    // Exactly 60 minutes is still too early; the wait must be exceeded, here by one second.
    _now = _now.AddMinutes(60);
    EXPECT_FALSE(invitation.CanSendInvitationNow());
    _now = _now.AddSeconds(1);
    EXPECT_TRUE(invitation.CanSendInvitationNow());
}

TEST(MatchRecordsTest, ListedMatchesAndTheEndOfMatchReport) {
    const auto pending = ParseJson<std::vector<PendingMatch>>(R"([{"id": 301, "opponent": {"id": 7, "name": "Kai"},
        "isYourTurn": true, "matchExpiryTime": "2024-06-02T10:00:00Z", "matchStartTime": "2024-06-01T10:00:00Z",
        "needsToBeRewarded": true, "startingMatchId": 301, "type": 4, "opponentType": 33}])");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Opponent()->Name(), "Kai");
    EXPECT_EQ(pending[0].Type(), MatchType::Skirmish);
    EXPECT_EQ(pending[0].StartingMatchId(), 301);
    EXPECT_EQ(ToJson(ParseJson<PendingMatch>(ToJson(pending[0]))), ToJson(pending[0]));
    // The value depends on the clock at the moment of asking, so it is worked out and not written.
    EXPECT_EQ(ToJson(pending[0]).find("MinutesRemaining"), std::string::npos);

    const auto recent = ParseJson<RecentMatch>(R"({"id": 280, "opponent": {"id": 8}, "matchEndTime": "2024-05-30T11:00:00Z",
        "matchStartTime": "2024-05-30T10:00:00Z", "youWon": true, "status": 7, "startingMatchId": 279, "type": 16, "opponentType": 19})");
    EXPECT_TRUE(recent.YouWon);
    EXPECT_EQ(recent.Status, MatchStatus::Surrendered);
    EXPECT_EQ(recent.OpponentType, OpponentType::RandomOnlineBot);

    EndgameStatus end;
    end.MatchId = 301;
    end.WinningPlayerId = 1;
    end.TotalDamageInflicted = 1234.5;
    end.MissionProgress = {MissionProgress(41, 2)};
    // ToString pads the total with zeros, while the JSON below writes the short form, 1234.5.
    EXPECT_EQ(end.ToString(), "Match: 301, Winning Player: 1, Total Damage Inflicted: 1234.50000000000)");
    EXPECT_EQ(ToJson(end), R"({"MatchId":301,"WinningPlayerId":1,"TotalDamageInflicted":1234.5,"MissionProgress":[{"MissionId":41,"Progress":2.0}]})");
}

} // namespace

namespace {

// The missing-action request carries the match and the turn by their declared names; the end-game
// outcome reads its rewards, the rating prompt and an optional new ranked status, and leaves out
// what is at its default.
TEST(MatchRecordsTest, TheMissingActionRequestAndTheEndgameOutcome) {
    using Vexlings::Models::EndgameOutcome;
    using Vexlings::Models::MissingActionRequest;
    EXPECT_EQ(ToJson(MissingActionRequest(4242, 7)), R"({"MatchId":4242,"Turn":7})");
    // Turn 0 is a default and is left out.
    EXPECT_EQ(ToJson(MissingActionRequest(4242, 0)), R"({"MatchId":4242})");

    const auto outcome = ParseJson<EndgameOutcome>(
        R"({"Rewards":[{"Type":1,"Cause":0,"Content":150},{"Type":0,"Cause":0,"Content":40}],"AskForFortressRatings":true})");
    ASSERT_EQ(outcome.Rewards.size(), 2u);
    EXPECT_EQ(outcome.Rewards[0].Content, 150);
    EXPECT_EQ(outcome.Rewards[1].Content, 40);
    EXPECT_TRUE(outcome.AskForFortressRatings);
    EXPECT_EQ(outcome.NewRankedStatus, nullptr);
    // Rewards is the exception to leaving out defaults: an empty list is still written.
    EXPECT_EQ(ToJson(EndgameOutcome{}), R"({"Rewards":[]})");
}

} // namespace
