#include "runtime/StateMachine.h"
#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing::StateMachines {
VX_ENUM(Phase, std::uint8_t, Idle, Loading, Playing, Ended, Unconfigured);
} // namespace Testing::StateMachines

namespace {

using Testing::StateMachines::Phase;
using Vexlings::Exceptions::InvalidWorkflowException;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::EventTriggering;
using Vexlings::Game::Utils::MatchLogger;
using Vexlings::Game::Utils::StateMachine;
using Vexlings::Game::Utils::Coroutines::Coroutine;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::SchedulerSegment;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Testing::HeadlessGame;

std::vector<std::string> g_trace;

class TestMachine final : public Engine::ComponentBase<TestMachine, StateMachine<Phase>> {
public:
    TestMachine() {
        DefineStatusPredecessors(Phase::Loading, std::vector<Phase>{Phase::Idle});
        DefineStatusPredecessors(Phase::Playing, std::vector<Phase>{Phase::Loading});
        DefineStatusPredecessors(Phase::Ended, std::nullopt);
        DefineStatusPredecessors(Phase::Idle, std::vector<Phase>{});
    }
    using StateMachine::DefineStatusPredecessors;
    // A status whose arrival requests the next one at once, from inside the change.
    std::optional<Phase> chainedFrom;

protected:
    void OnStatusChange(Phase currentStatus) override {
        g_trace.push_back("changed to " + ToString(currentStatus));
        if (chainedFrom == currentStatus) SetCurrent(Phase::Playing);
    }
    void ProceedToNextPhase() override {
        g_trace.push_back("proceed");
        SetCurrent(Phase::Playing);
    }
};

StepSequence<bool> Finish(bool result, std::shared_ptr<Callbacks<bool>>) {
    co_yield NextStep{};
    co_yield result;
}

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        matchLog = MatchLogger::StartMatchLog(3);
        machine = Engine::SceneObject::Create("Machine")->AddComponent<TestMachine>();
        PhysicWorld::Singleton()->RegisterNewEntity(machine.get());
        game->RunFrame(); // the machine gets its processing id
    }
    void TearDown() override {
        matchLog->DisposeLogger();
        machine.reset();
        game.reset();
    }

    // A routine whose start is traced with the status in force at that moment.
    std::shared_ptr<Coroutine<std::any, bool>> Traced(const std::string& name) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        callbacks->AddStartHandler([this, name] { g_trace.push_back(name + " in " + ToString(machine->Current())); });
        return std::make_shared<Coroutine<std::any, bool>>(
            [](std::any, std::shared_ptr<Callbacks<bool>> c) { return Finish(true, std::move(c)); }, callbacks);
    }

    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<MatchLogger> matchLog;
    vx::ObjectRef<TestMachine> machine;
};

TEST_F(StateMachineTest, RequestsAreCheckedAgainstThePredecessorsOfTheStatusInForce) {
    ASSERT_EQ(machine->EntityProcessingId(), 1);
    struct Case {
        Phase requested;
        const char* error; // nullptr: accepted
    };
    const Case cases[] = {
        {Phase::Playing, "Unable to switch to 'Playing' status when in 'Idle'"},
        {Phase::Idle, "Unable to switch to 'Idle' status when in 'Idle'"}, // an empty list allows nothing
        {Phase::Unconfigured, "'Unconfigured' status is missing its configuration in _allowedPreviousStatuses"},
        {Phase::Ended, nullptr}, // no list: any predecessor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.requested));
        if (c.error == nullptr) {
            machine->SetCurrent(c.requested);
            EXPECT_EQ(machine->Next(), c.requested);
            continue;
        }
        try {
            machine->SetCurrent(c.requested);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidWorkflowException<Phase>& e) {
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_EQ(e.NewStatus(), c.requested);
        } catch (const vx::NotImplementedException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(machine->Next(), Phase::Idle);
    }
    try {
        machine->DefineStatusPredecessors(Phase::Loading, std::nullopt);
        ADD_FAILURE() << "defined twice";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "State predecessors for Loading have already been defined");
    }
}

// Exit routines start before the change, entry routines after OnStatusChange, each group by
// descending priority with ties in registration order; a conflicting second request is dropped.
TEST_F(StateMachineTest, OneChangePerUpdateWithExitRoutinesBeforeAndEntryRoutinesAfter) {
    machine->RegisterEvent(Phase::Idle, Traced("exit"), EventTriggering::OnExitStatus);
    machine->RegisterEvent(Phase::Loading, Traced("first 5"), EventTriggering::OnEnterStatus, 5);
    machine->RegisterEvent(Phase::Loading, Traced("zero"), EventTriggering::OnEnterStatus, 0);
    machine->RegisterEvent(Phase::Loading, Traced("second 5"), EventTriggering::OnEnterStatus, 5);
    auto again = Traced("again");
    machine->RegisterEvent(Phase::Loading, again);
    EXPECT_THROW(machine->RegisterEvent(Phase::Loading, again), vx::InvalidOperationException);
    machine->UnregisterEvent(Phase::Loading, again);

    game->RunFrame(); // nothing pending: nothing starts, nothing is logged
    EXPECT_TRUE(g_trace.empty());
    EXPECT_FALSE(game->Log().Contains("Changing status"));

    machine->SetCurrent(Phase::Loading);
    machine->SetCurrent(Phase::Loading); // the same request again is accepted
    machine->SetCurrent(Phase::Ended);   // a different one is refused and logged
    EXPECT_TRUE(game->Log().Contains("Unable to accept a Status change request to Ended, since another one pointing "
                                      "Loading was already requested during this update cycle"));
    EXPECT_EQ(machine->Current(), Phase::Idle);
    EXPECT_EQ(machine->Next(), Phase::Loading);

    game->RunFrame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"exit in Idle", "changed to Loading", "first 5 in Loading",
                                                 "second 5 in Loading", "zero in Loading"}));
    EXPECT_EQ(machine->Current(), Phase::Loading);
    EXPECT_EQ(machine->Next(), Phase::Loading);
    EXPECT_TRUE(game->Log().Contains("] Changing status from Idle to Loading"));
}

// A machine with nothing pending is passed by until a request comes, whether the request comes
// between steps or from inside the change the machine is applying; each applies at the machine's
// next update, one a step.
TEST_F(StateMachineTest, IdleMachineWakesForEveryRequest) {
    machine->chainedFrom = Phase::Loading;
    for (int i = 0; i < 3; ++i) game->RunFrame(); // idle steps
    ASSERT_EQ(machine->Current(), Phase::Idle);
    machine->SetCurrent(Phase::Loading);
    game->RunFrame();
    EXPECT_EQ(machine->Current(), Phase::Loading);
    EXPECT_EQ(machine->Next(), Phase::Playing); // requested by the change itself
    game->RunFrame();
    EXPECT_EQ(machine->Current(), Phase::Playing);
    game->RunFrame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"changed to Loading", "changed to Playing"}));
    machine->SetCurrent(Phase::Ended);
    game->RunFrame();
    EXPECT_EQ(machine->Current(), Phase::Ended);
}

// The match log follows the statuses of a match: a machine changing status while no battle
// controller exists writes nothing there.
TEST_F(StateMachineTest, TheMatchLogHearsOfChangesOnlyWhileABattleControllerExists) {
    // Lines written inside a battle carry a frame prefix, so a line is matched by its end. The
    // battle controller's own machine logs its statuses too; this machine's are its phases.
    auto statusLines = [this] {
        int count = 0;
        for (const std::string& line : matchLog->PendingLines())
            for (const char* phase : {"Idle", "Loading", "Playing", "Ended", "Unconfigured"})
                if (line.ends_with(std::string("NEW MATCH STATUS: ") + phase)) ++count;
        return count;
    };
    auto hasLine = [this](const std::string& text) {
        const auto lines = matchLog->PendingLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with("] " + text); });
    };
    machine->SetCurrent(Phase::Loading);
    game->RunFrame();
    ASSERT_EQ(machine->Current(), Phase::Loading);
    EXPECT_EQ(statusLines(), 0);
    EXPECT_TRUE(game->Log().Contains("] Changing status from Idle to Loading"));

    Match::Singleton();
    machine->SetCurrent(Phase::Playing);
    game->RunFrame();
    ASSERT_EQ(machine->Current(), Phase::Playing);
    EXPECT_EQ(statusLines(), 1);
    EXPECT_TRUE(hasLine("NEW MATCH STATUS: Playing"));
}

// A routine registered to proceed moves the machine on when it gives true (the change applies at
// the machine's next update) and fails its handler when it gives false.
TEST_F(StateMachineTest, RoutinesRegisteredToProceedDriveTheMachineForward) {
    struct Case {
        bool result;
        Phase expected;
    };
    for (const Case c : {Case{true, Phase::Playing}, Case{false, Phase::Loading}}) {
        SCOPED_TRACE(c.result);
        TearDown();
        SetUp();
        auto method = [result = c.result](std::any, std::shared_ptr<Callbacks<bool>> callbacks) {
            return Finish(result, std::move(callbacks));
        };
        machine->RegisterEvent(Phase::Loading, StateMachine<Phase>::StatusRoutineMethod(method),
                               EventTriggering::OnEnterStatus, 0, true);
        machine->SetCurrent(Phase::Loading);
        game->RunUntil([&] { return machine->Next() != Phase::Loading || game->Log().Contains("didn't complete"); }, 20);
        EXPECT_EQ(machine->Next(), c.expected);
        EXPECT_EQ(machine->Current(), Phase::Loading);
        game->RunFrame();
        EXPECT_EQ(machine->Current(), c.expected);
        EXPECT_EQ(game->Log().Contains("Unable to proceed to next phase since Loading didn't complete successfully."),
                  !c.result);
    }
}

// Without a physics world the machine updates itself at each fixed step.
TEST(StateMachineWithoutWorldTest, UpdatesItselfAtEachFixedStep) {
    g_trace.clear();
    HeadlessGame game;
    game.Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
    auto machine = Engine::SceneObject::Create("Machine")->AddComponent<TestMachine>();
    ASSERT_FALSE(PhysicWorld::IsCurrentlyInstanced());
    machine->SetCurrent(Phase::Loading);
    game.RunFrame();
    EXPECT_EQ(machine->Current(), Phase::Loading);
    EXPECT_EQ(machine->EntityProcessingId(), 0);
    EXPECT_TRUE(game.Log().Contains("0 | "));
}

} // namespace
