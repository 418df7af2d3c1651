/*
 * Plays one real match without a display, against a loopback server, to check how missions are
 * tracked and reported, and tests the threshold logic behind mutable conditions on its own. The
 * match fixture logs in a player who carries the missions, starts the battle and runs it to the
 * first live turn. One scripted shot then wins the match, and the end-of-match request that
 * reaches the server is parsed for the test to compare with the trackers. The login is shared by
 * the whole process, so the fixture sets it before the start and clears it at the end.
 */
#include "battle/missions/MissionTracker.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/missions/MutableConditionAspect.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Match.h"
#include "models/missions/Mission.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Missions::MissionTracker;
using Vexlings::Game::Battlefield::Missions::MissionTrackingStatus;
using Vexlings::Game::Battlefield::Missions::MutableConditionAspect;
using Vexlings::Game::Battlefield::Missions::MutableConditionThreshold;
using Vexlings::Game::Battlefield::Missions::ThresholdEffect;
using Vexlings::Game::Battlefield::Missions::ThresholdTriggering;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
using Vexlings::Models::MissionConditionAssignment;
using Vexlings::Testing::HeadlessBattle;

std::shared_ptr<Mission> MakeMission(std::int32_t id, std::vector<std::pair<MissionCondition, std::optional<std::int32_t>>> conditions,
                                     float unlock, float current = 0.0f) {
    auto mission = std::make_shared<Mission>();
    mission->SetId(id);
    mission->Description = "Mission " + std::to_string(id);
    mission->StartTime = vx::DateTime(2026, 1, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->EndTime = vx::DateTime(2026, 1, 2, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->UnlockAmount = unlock;
    mission->SetCurrentAmount(current);
    // The kinds are combined bit by bit into Type while each also gets its own assignment, so a
    // mission with two conditions has both bits set. A condition without a parameter leaves the
    // assignment's parameter untouched.
    for (const auto& [kind, parameter] : conditions) {
        MissionConditionAssignment assignment(kind);
        if (parameter) assignment.SetParameter(parameter);
        mission->Conditions.push_back(assignment);
        mission->Type = static_cast<MissionCondition>(static_cast<std::int32_t>(mission->Type) | static_cast<std::int32_t>(kind));
    }
    return mission;
}

// The logged-in player (1) on the left plays the server's bot with four active missions.
class MissionMatch {
public:
    // The login comes before the start, so the missions are already on the player when the match
    // is set up. A constructor cannot use the ASSERT macros, which return from the function, so
    // the outcome is kept in a flag for the test to check.
    explicit MissionMatch(std::vector<std::shared_ptr<Mission>> missions) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        player->SetName("Lefty");
        player->ActiveMissions = std::move(missions);
        AuthenticationManager::SetLoggedInPlayer(player);
        Vexlings::Testing::FillCacheWithArmedWeapons();
        Vexlings::Testing::AddProjectileTemplates();
        auto record = HeadlessBattle::HotseatRecord();
        // The hotseat record becomes a match against the bot by changing the opponent type
        // together with the right player's id and name.
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
        record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        record->RightPlayer->SetName("ONLINE_BOT");
        battle.Start(record);
        // The order of the checks matters: there may be no match yet in the first frames, and the
        // status is read only once the match is fully initialized.
        started = battle.RunUntilServed(
            [&] { return battle.Match() && battle.Match()->FullyInitialized() && battle.Match()->Status()->Current() == MatchStatuses::Turn; },
            3000);
    }
    // The body of a destructor runs before the members are destroyed, so the login is already
    // cleared while the battle is torn down.
    ~MissionMatch() { AuthenticationManager::SetLoggedInPlayer(nullptr); }

    // Needs a left opponent whose TrackedMissions holds a value, which the test asserts first, and
    // a slot below the number of missions. Slots follow the order in which the missions were
    // given.
    MissionTracker& Tracker(std::size_t slot) { return *(*battle.Match()->LeftOpponent()->TrackedMissions)[slot]; }

    // The player's small animal shoots at the bot; while the shot flies, the bot's animals all
    // fall, and the match ends at the rest. The end-of-match report as the server received it.
    nlohmann::json WinWithOneShot() {
        Match& match = *battle.Match();
        auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
        shot->ShootingAnimal = Vexlings::Models::AnimalType::Small;
        shot->Angle = 45;
        shot->Power = 108;
        match.LeftOpponent()->NotifyInput(shot);
        // The shot has to be under way before the bot's animals are destroyed, so that the win
        // falls into the turn of this shot.
        battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::Shoot; }, 300);
        battle.Game().InFixedStep([&] {
            PhysicWorld::EnsureAwake(10, "test");
            for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
        });
        // The end of the game and the arrival of its report are separate events, so both are
        // awaited. Without a report the result is a null JSON value, which the test's is_object
        // check catches.
        battle.RunUntilServed([&] { return match.IsGameEnded() && !Requests("/api/match/endgame").empty(); }, 5000);
        const auto reports = Requests("/api/match/endgame");
        return reports.empty() ? nlohmann::json() : nlohmann::json::parse(reports.front().Body);
    }

    std::vector<Vexlings::Testing::LoopbackHttpServer::Request> Requests(const std::string& path) {
        std::vector<Vexlings::Testing::LoopbackHttpServer::Request> found;
        for (const auto& request : battle.Backend().Requests())
            if (request.Path == path) found.push_back(request);
        return found;
    }

    HeadlessBattle battle;
    bool started = false;
};

// Four missions of one match, each tracked by its own rule: progress counts only while the
// conditions hold, and the end-of-match report carries every mission's progress.
TEST(MissionTrackerTest, ProgressCountsOnlyWhenTheConditionsHold) {
    // Slot 0 starts at 1 of 3 wins, slot 1 collects damage towards a goal far beyond one shot,
    // slot 2 asks for race 5 as well as a win, and slot 3 starts complete at 2 of 2.
    MissionMatch game({
        MakeMission(11, {{MissionCondition::Win, std::nullopt}}, 3.0f, 1.0f),
        MakeMission(12, {{MissionCondition::DamageCollection, std::nullopt}, {MissionCondition::HitTarget, 1}}, 100000.0f),
        MakeMission(13, {{MissionCondition::Race, 5}, {MissionCondition::Win, std::nullopt}}, 1.0f),
        MakeMission(14, {{MissionCondition::Win, std::nullopt}}, 2.0f, 2.0f),
    });
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.battle.Match()->LeftOpponent()->TrackedMissions.has_value());
    EXPECT_FALSE(game.battle.Match()->RightOpponent()->TrackedMissions.has_value()) << "the bot tracks nothing";
    EXPECT_EQ(game.Tracker(0).Status(), MissionTrackingStatus::CurrentlyTracking);
    EXPECT_EQ(game.Tracker(1).Status(), MissionTrackingStatus::CurrentlyTracking);
    EXPECT_EQ(game.Tracker(2).Status(), MissionTrackingStatus::Failed) << "played with another race";
    EXPECT_EQ(game.Tracker(3).Status(), MissionTrackingStatus::PreviouslyCompleted);
    EXPECT_EQ(game.Tracker(0).gameObjectPtr()->name(), "DailyMissionTracker");
    int failures = 0;
    // Added after slot 2 has already failed, so it counts only a failure raised during the rest of
    // the match.
    game.Tracker(2).Failed.Add([&] { ++failures; });

    const nlohmann::json report = game.WinWithOneShot();
    ASSERT_TRUE(report.is_object());
    Match& match = *game.battle.Match();
    ASSERT_EQ(match.PlayedTurns().size(), 1u);
    const float hit = match.PlayedTurns().front()->GetDamageReceived(match.RightOpponent()).Get(Vexlings::Models::DamageTarget::Animal);
    // Without real damage the comparisons below could pass as 0 equal to 0.
    ASSERT_GT(hit, 0.0f);
    EXPECT_EQ(game.Tracker(1).ProgressIncrease(), hit) << "the animal damage of the player's own attack";
    // The report carries the increase of this match, not the total: mission 11 reports 1 although
    // its amount goes from 1 to 2. Mission 13 stays at 0 despite the win because its race
    // condition does not hold, and mission 14 because it was complete before.
    const std::map<std::int32_t, float> expected{{11, 1.0f}, {12, hit}, {13, 0.0f}, {14, 0.0f}};
    std::map<std::int32_t, float> reported;
    // No progress is left out of the record, as every zero value of the JSON form.
    for (const auto& entry : report["MissionProgress"]) reported[entry["MissionId"].get<std::int32_t>()] = entry.value("Progress", 0.0f);
    // Comparing whole maps also catches a mission that is missing from the report or one too many.
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(game.Tracker(0).Status(), MissionTrackingStatus::CurrentlyTracking) << "1 + 1 of 3: not complete yet";
    EXPECT_EQ(failures, 0) << "a mission failed from the start raises nothing";
    const auto player = AuthenticationManager::LoggedInPlayer();
    EXPECT_EQ(player->ActiveMissions[0]->CurrentAmount(), 2.0f) << "the win was added to the player's own record";
}

// A threshold triggers once, in its direction, from the initial value on; values keep changing.
TEST(MissionTrackerTest, MutableAspectThresholds) {
    // One run of values through a fresh aspect, with the status expected at the end and the number
    // of ValueChanged calls.
    struct Case {
        std::string name;
        ThresholdTriggering triggering;
        std::vector<float> values;
        ThresholdEffect status;
        int changes;
    };
    // The limit of 50 is inclusive: 50 triggers in both directions, 51 does not. In the first case
    // the later 80 leaves the success in place but still counts as the fourth change. The first
    // value counts too, since it differs from the initial 0, so 10, 10, 10 makes one change.
    const std::vector<Case> cases{
        {"falls below on the way down", ThresholdTriggering::FallBelow, {100, 60, 50, 80}, ThresholdEffect::Success, 4},
        {"never low enough", ThresholdTriggering::FallBelow, {100, 60, 51}, ThresholdEffect::None, 3},
        {"reaches above", ThresholdTriggering::ReachAbove, {10, 50, 20}, ThresholdEffect::Success, 3},
        {"an unchanged value is no change", ThresholdTriggering::ReachAbove, {10, 10, 10}, ThresholdEffect::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the outcome at the end of the game when no threshold has
        // triggered; until then the status stays None.
        MutableConditionAspect aspect({MutableConditionThreshold(50.0f, ThresholdEffect::Success, c.triggering)}, ThresholdEffect::Fail);
        int changes = 0;
        int succeeded = 0;
        aspect.ValueChanged.Add([&](float) { ++changes; });
        aspect.Succeeded.Add([&] { ++succeeded; });
        for (const float value : c.values) aspect.SetCurrentValue(value);
        EXPECT_EQ(aspect.Status(), c.status);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(succeeded, c.status == ThresholdEffect::Success ? 1 : 0);
        EXPECT_EQ(aspect.EndgameOutcome(), c.status == ThresholdEffect::None ? ThresholdEffect::Fail : c.status);
    }
    // An initial value of 0 already past a threshold is judged once examined, though it changed nothing.
    MutableConditionAspect atZero({MutableConditionThreshold(10.0f, ThresholdEffect::Fail, ThresholdTriggering::FallBelow)},
                                  ThresholdEffect::Success);
    // Setting 0 over the initial 0 is no change, so the threshold at 10 is not looked at until it
    // is examined explicitly. The fallback here is Success, so the Fail can only come from the
    // threshold.
    atZero.SetCurrentValue(0.0f);
    EXPECT_EQ(atZero.Status(), ThresholdEffect::None);
    atZero.ExamineThresholds();
    EXPECT_EQ(atZero.Status(), ThresholdEffect::Fail);
    // None is the status of an aspect with nothing triggered, so a threshold may not have it as
    // its effect and the constructor throws.
    EXPECT_THROW(MutableConditionThreshold(1.0f, ThresholdEffect::None, ThresholdTriggering::ReachAbove), vx::NotSupportedException);
}

} // namespace
