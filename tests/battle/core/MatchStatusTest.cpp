#include "battle/core/MatchStatus.h"

#include "battle/core/Match.h"
#include "runtime/exceptions/InvalidWorkflowException.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace {

using Vexlings::Exceptions::InvalidWorkflowException;
using Vexlings::Game::Battlefield::Core::MatchStatus;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::HeadlessGame;
using S = MatchStatuses;

constexpr S kAll[] = {S::Error,        S::DataDownloading, S::AssetsLoading,  S::GameActivating,
                      S::WaitingForOtherPlayer, S::WaitingForLoadingAnimation, S::MatchStarting, S::Turn,
                      S::Shoot,        S::SpecialMove,     S::Effects,        S::GameEnded};

// The table of allowed predecessors, written out independently of the machine.
const std::map<S, std::set<S>> kPredecessors = {
    {S::DataDownloading, {S::Error}},
    {S::AssetsLoading, {S::DataDownloading}},
    {S::GameActivating, {S::AssetsLoading}},
    {S::WaitingForOtherPlayer, {S::Turn}},
    {S::WaitingForLoadingAnimation, {S::WaitingForOtherPlayer, S::Turn}},
    {S::MatchStarting, {S::WaitingForLoadingAnimation}},
    {S::Turn, {S::Effects, S::SpecialMove, S::GameActivating, S::MatchStarting}},
    {S::Shoot, {S::Turn}},
    {S::SpecialMove, {S::Turn}},
    {S::Effects, {S::Shoot, S::SpecialMove, S::Turn}},
};

bool Allowed(S from, S to) {
    if (to == S::Error || to == S::GameEnded) return true;
    return kPredecessors.at(to).contains(from);
}

// A legal road from Error to the status, found on the table.
std::vector<S> RoadTo(S target) {
    std::map<S, S> previous;
    std::deque<S> open{S::Error};
    std::set<S> seen{S::Error};
    while (!open.empty()) {
        const S at = open.front();
        open.pop_front();
        if (at == target) break;
        for (const S next : kAll)
            if (!seen.contains(next) && Allowed(at, next)) {
                seen.insert(next);
                previous[next] = at;
                open.push_back(next);
            }
    }
    std::vector<S> road;
    for (S at = target; at != S::Error; at = previous.at(at)) road.push_back(at);
    std::reverse(road.begin(), road.end());
    return road;
}

// Status machines stepping themselves: the scene has no physics world.
class MatchStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
    }
    void TearDown() override { game.reset(); }

    vx::ObjectRef<MatchStatus> MachineIn(S status) {
        auto machine = Engine::SceneObject::Create("Machine")->AddComponent<MatchStatus>();
        for (const S step : RoadTo(status)) {
            machine->SetCurrent(step);
            game->RunFrame();
            EXPECT_EQ(machine->Current(), step);
        }
        return machine;
    }

    std::unique_ptr<HeadlessGame> game;
};

// Every request from every status is accepted exactly when the table allows it; a refused one
// raises the workflow error and records nothing.
TEST_F(MatchStatusTest, EveryPairFollowsThePredecessorTable) {
    for (const S from : kAll) {
        for (const S to : kAll) {
            SCOPED_TRACE(ToString(from) + " -> " + ToString(to));
            auto machine = MachineIn(from);
            if (Allowed(from, to)) {
                EXPECT_NO_THROW(machine->SetCurrent(to));
                EXPECT_EQ(machine->Next(), to);
                game->RunFrame();
                EXPECT_EQ(machine->Current(), to);
            } else {
                try {
                    machine->SetCurrent(to);
                    ADD_FAILURE() << "accepted";
                } catch (const InvalidWorkflowException<S>& e) {
                    EXPECT_EQ(std::string(e.what()),
                              "Unable to switch to '" + ToString(to) + "' status when in '" + ToString(from) + "'");
                }
                EXPECT_EQ(machine->Next(), from);
            }
            Engine::Destroy(machine->gameObject());
        }
    }
}

// A request takes effect at the next step, one change a step; a second, different request in the
// same step is refused with its log line while a repeated one passes; the end of the match and an
// error replace any other request of the step and are never replaced themselves.
TEST_F(MatchStatusTest, OneChangePerStepAndTheFirstRequestWins) {
    auto machine = MachineIn(S::Turn);
    machine->SetCurrent(S::Effects);
    machine->SetCurrent(S::Effects);
    machine->SetCurrent(S::Shoot);
    EXPECT_EQ(machine->Current(), S::Turn);
    EXPECT_EQ(machine->Next(), S::Effects);
    EXPECT_TRUE(game->Log().Contains("Unable to accept a Status change request to Shoot, since another one pointing "
                                     "Effects was already requested during this update cycle"));
    game->RunFrame();
    EXPECT_EQ(machine->Current(), S::Effects);
    EXPECT_TRUE(game->Log().Contains("Changing status from Turn to Effects"));

    struct Case {
        S first;
        S second;
        S applied;
    };
    const Case cases[] = {
        {S::Turn, S::GameEnded, S::GameEnded},
        {S::Turn, S::Error, S::Error},
        {S::GameEnded, S::Turn, S::GameEnded},
        {S::GameEnded, S::Error, S::GameEnded},
        {S::Error, S::GameEnded, S::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.first) + " then " + ToString(c.second));
        auto inEffects = MachineIn(S::Effects);
        inEffects->SetCurrent(c.first);
        inEffects->SetCurrent(c.second);
        EXPECT_EQ(inEffects->Next(), c.applied);
        game->RunFrame();
        EXPECT_EQ(inEffects->Current(), c.applied);
    }
    EXPECT_EQ(game->Log().Count("Status change request to GameEnded replaces the one pointing Turn requested during "
                                "this update cycle"),
              1);
}

// Only DataDownloading has a default follower: a proceeding routine that succeeds there moves the
// machine on to AssetsLoading, one that succeeds anywhere else fails its handler.
TEST_F(MatchStatusTest, ProceedingMovesOnFromDataDownloadingOnly) {
    namespace Routines = Vexlings::Game::Utils::Coroutines;
    using Handler = std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<bool>>;
    auto machine = MachineIn(S::Error);
    for (const S status : {S::DataDownloading, S::AssetsLoading})
        machine->RegisterEvent(status,
                               MatchStatus::StatusRoutineMethod([](std::any, Handler) -> Routines::StepSequence<bool> { co_yield true; }),
                               Vexlings::Game::Utils::EventTriggering::OnEnterStatus, 0, true, Routines::SchedulerSegment::FixedStep);
    machine->SetCurrent(S::DataDownloading);
    ASSERT_TRUE(game->RunUntil([&] { return machine->Current() == S::AssetsLoading; }, 10));
    game->RunFrames(3);
    EXPECT_EQ(machine->Current(), S::AssetsLoading);
    EXPECT_TRUE(game->Log().Contains("Unable to proceed to next phase since AssetsLoading doesn't have a default follower set."));
}

// In a battle the machine is the world's first entity, the match log follows every change and the
// engine log carries the world's step and the steps since the scene started.
TEST(MatchStatusLogTest, ChangesOfABattleAreLoggedWithTheirSteps) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunUntil(
        [&] { return battle.Match() && battle.Match()->FullyInitialized() && battle.Match()->Status()->Current() == S::Turn; },
        3000));
    EXPECT_EQ(battle.Match()->Status()->EntityProcessingId(), 1);
    const auto lines = battle.MatchLogLines();
    std::vector<std::string> statuses;
    for (const auto& line : lines)
        if (const auto at = line.find("NEW MATCH STATUS: "); at != std::string::npos) statuses.push_back(line.substr(at + 18));
    // A new match passes through Turn once after activation: nothing to replay, it waits for the
    // other player, then starts.
    EXPECT_EQ(statuses, (std::vector<std::string>{"DataDownloading", "AssetsLoading", "GameActivating", "Turn",
                                                  "WaitingForOtherPlayer", "WaitingForLoadingAnimation", "MatchStarting",
                                                  "Turn"}));
    EXPECT_EQ(battle.Log().Count("] Changing status from Error to DataDownloading"), 1);
    EXPECT_EQ(battle.Log().Count("] Changing status from GameActivating to Turn"), 1);
}

} // namespace
