/*
 * Drives the execution flow through whole headless frames and checks which phase it reports, when
 * queued actions run, and how pausing, quitting and start-up behave. In the first half a fixture
 * boots a game whose frames hold one fixed step; a component and a step counter report from inside
 * the loop, and the tests compare what they saw with an expected sequence. In the second half the
 * game boots with fake SDKs that take a snapshot of the observable state when they are called, so
 * the order of the start-up steps can be read from the snapshots. The flow is reached through
 * static calls, so counters are compared with a value taken at the start of the test.
 */
#include "runtime/ExecutionFlow.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/ExecutionCycleStopDetector.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "base/errors/SourceLocation.h"
#include "engine/core/Application.h"
#include "engine/core/IFixedStepSimulation.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::ToString;
using Vexlings::Testing::HeadlessGame;

// Shared by the probe, the step counter and free lambdas, so that one list shows their relative
// order. SetUp clears it, and the phase test clears it again before the frame it compares.
std::vector<std::string> g_trace;

// The phase is read at the moment of the call, so an entry pairs the place with what the flow
// believed there: a call from Update during the Update phase gives "Update:Update".
void Trace(const std::string& where) { g_trace.push_back(where + ":" + ToString(ExecutionFlow::CurrentCycle())); }

// Counts completed fixed steps: the engine steps simulations after every component's FixedUpdate.
struct StepCounter final : Engine::IFixedStepSimulation {
    // Raised at the end of Simulate, after the components' FixedUpdate. While FixedUpdate runs it
    // still holds the number of earlier steps, so the step in progress is completed + 1.
    int completed = 0;
    bool trace = false;
    void Simulate(float) override {
        if (trace) Trace("Simulate");
        ++completed;
    }
    void DeliverReports() override {}
};

// An ordinary component of the scene; it can stand in for the physics world's entity updates.
class Probe final : public Engine::ComponentBase<Probe> {
public:
    bool trace = false;
    // When set, FixedUpdate sends the Start and End notifications of the physics world. Tests
    // switch it between frames to let a physics world join at a chosen step.
    bool simulatePhysicWorld = false;
    // Not owned; it points at the fixture's counter.
    const StepCounter* steps = nullptr;
    // Number of the step whose entity updates ran last, starting at 1; -1 until there has been
    // one. An action compares it with the current step to learn whether it runs before or after
    // the entity updates.
    int physicsDoneInStep = -1;
    // Game time as seen inside the latest fixed step, which can lag behind the time seen in
    // Update. It is the reference for the time a worker thread reads.
    float lastFixedTime = -1.0f;
    // Lets a test run code inside the Update phase, where a call from the test body would find the
    // flow between frames.
    std::function<void()> onUpdate;

    void FixedUpdate() override {
        lastFixedTime = Engine::Time::time();
        if (trace) Trace("FixedUpdate");
        if (!simulatePhysicWorld) return;
        ExecutionFlow::NotifyPhysicWorldUpdatesStart();
        if (trace) Trace("EntityUpdates");
        // Must be set before the End notification, because that notification is where the
        // FixedUpdate actions run when a physics world takes part, and they read this value. In
        // the fourth step three are completed, so it becomes 4.
        physicsDoneInStep = steps ? steps->completed + 1 : 0;
        ExecutionFlow::NotifyPhysicWorldUpdatesEnd();
        if (trace) Trace("AfterEntityUpdates");
    }
    void Update() override {
        if (trace) Trace("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (trace) Trace("LateUpdate");
    }
};

// Gives a test a fresh game, probe and step counter. Table-driven tests also call TearDown and
// SetUp by hand between cases, so the pair has to leave nothing registered behind.
class ExecutionFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        // Assigned in place, so the address handed to the probe and the loop stays the same while
        // the count starts again at zero.
        steps = StepCounter{};
        game = std::make_unique<HeadlessGame>();
        // One fixed step of 0.025 s per frame keeps the traces simple.
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        probe = Engine::SceneObject::Create("Probe")->AddComponent<Probe>();
        probe->steps = &steps;
        // The loop is given a raw pointer to a fixture member, so TearDown has to take it out
        // again before the member dies.
        Engine::Loop::AddFixedStepSimulation(&steps);
    }
    void TearDown() override {
        Engine::Loop::RemoveFixedStepSimulation(&steps);
        // The reference to the probe is dropped before the game that owns its scene.
        probe.reset();
        game.reset();
    }

    StepCounter steps;
    std::unique_ptr<HeadlessGame> game;
    vx::ObjectRef<Probe> probe;
};

TEST_F(ExecutionFlowTest, PhasesOfAFrameFollowTheDetectorsAndThePhysicWorld) {
    // Traces from the loop's own animation event, since the probe has no callback between Update
    // and LateUpdate.
    const auto animationToken = Engine::Loop::animationAdvance.Add([] { Trace("Animation"); });
    probe->trace = true;
    steps.trace = true;
    struct Case {
        bool physicWorld;
        std::vector<std::string> expected;
    };
    // The two lists differ by the pair of entries around the entity updates. "Simulate:Unknown"
    // shows that the FixedUpdate phase is already closed when the engine steps the simulations,
    // and "AfterEntityUpdates:FixedUpdate" that the End notification goes back to FixedUpdate and
    // not to Unknown.
    const Case cases[] = {
        {false,
         {"FixedUpdate:FixedUpdate", "Simulate:Unknown", "Update:Update", "Animation:CoroutinesAndAnimation",
          "LateUpdate:LateUpdate", "EndOfFrame:Unknown"}},
        {true,
         {"FixedUpdate:FixedUpdate", "EntityUpdates:PhysicWorldUpdates", "AfterEntityUpdates:FixedUpdate",
          "Simulate:Unknown", "Update:Update", "Animation:CoroutinesAndAnimation", "LateUpdate:LateUpdate",
          "EndOfFrame:Unknown"}},
    };
    for (const auto& c : cases) {
        probe->simulatePhysicWorld = c.physicWorld;
        g_trace.clear();
        ASSERT_TRUE(game->RunFrame());
        // Called from the test body after the frame, to show that no phase stays open between
        // frames.
        Trace("EndOfFrame");
        EXPECT_EQ(g_trace, c.expected) << "physic world: " << c.physicWorld;
    }
    Engine::Loop::animationAdvance.Remove(animationToken);
}

TEST_F(ExecutionFlowTest, CountersAdvanceOncePerFrameAndPerFixedStep) {
    const auto frames = ExecutionFlow::UpdateCyclesCount();
    const auto fixed = ExecutionFlow::FixedUpdateCyclesCount();
    game->RunFrames(10);
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), frames + 10);
    // The counter is checked against the steps the engine really completed; the next check then
    // pins that number to one step per frame, so 10 frames give 10.
    EXPECT_EQ(ExecutionFlow::FixedUpdateCyclesCount(), fixed + static_cast<unsigned>(steps.completed));
    EXPECT_EQ(steps.completed, 10);
}

// The FixedUpdate actions run once per step: at its start without a physics world, after the
// entity updates with one, and twice in the first step a physics world takes part in.
TEST_F(ExecutionFlowTest, FixedUpdateActionsRunOncePerStep) {
    struct Run {
        int step;
        bool afterEntityUpdates;
    };
    struct Case {
        int physicWorldFromStep; // 0: never
        // Pairs of step number and whether the entity updates of that step had already run.
        std::vector<std::pair<int, bool>> expected;
    };
    // In the last case the physics world joins at step 4. The action runs at the start of that
    // step, giving {4, false}, and again after the entity updates, giving {4, true}; from step 5
    // on just the later run remains. Without a physics world the first run falls in step 2, while
    // with one from the beginning it falls in step 1.
    const Case cases[] = {
        {0, {{2, false}, {3, false}, {4, false}, {5, false}, {6, false}}},
        {1, {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}}},
        {4, {{2, false}, {3, false}, {4, false}, {4, true}, {5, true}, {6, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.physicWorldFromStep);
        // A new game for each case, so that steps count from 1 again and the flow has not yet met
        // a physics world.
        TearDown();
        SetUp();
        std::vector<std::pair<int, bool>> runs;
        std::function<void()> record;
        // Queues itself again on each run, so one action shows each pass over the FixedUpdate
        // queue. This does not loop inside a pass: an entry appended by the last entry of a pass
        // waits for the next one, and here it is the sole entry.
        record = [&] {
            const int step = steps.completed + 1;
            runs.emplace_back(step, probe->physicsDoneInStep == step);
            ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, record);
        };
        ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, record);
        for (int step = 1; step <= 6; ++step) {
            // Set before the frame runs. With one fixed step per frame, the loop index is also the
            // number of the step about to run.
            probe->simulatePhysicWorld = c.physicWorldFromStep != 0 && step >= c.physicWorldFromStep;
            ASSERT_TRUE(game->RunFrame());
        }
        EXPECT_EQ(runs, c.expected);
    }
}

TEST_F(ExecutionFlowTest, SettingThePhaseItAlreadyHasRunsNothing) {
    probe->simulatePhysicWorld = true;
    int runs = 0;
    // Lets the physics world take part once before anything is queued, so the step with two
    // passes, the first one it joins, is already over.
    game->RunFrame();
    // Queued inside the step for PhysicWorldUpdates: the End notification returns to FixedUpdate,
    // whose actions already ran in this step.
    probe->onUpdate = [&] {
        // Runs in Update, when the fixed step of this frame is past, so the count is still 0 after
        // the frame. The next frame enters FixedUpdate twice, before and after the entity updates,
        // and the action must still run just once.
        ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, [&] { ++runs; });
        probe->onUpdate = nullptr;
    };
    game->RunFrame();
    EXPECT_EQ(runs, 0);
    game->RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(ExecutionFlowTest, ActionsQueuedFromAnotherThreadRunOnTheMainThreadInTheirPhase) {
    game->RunFrames(3);
    struct Seen {
        std::thread::id thread;
        ExecutionCycle cycle;
    };
    // Needs no lock: the worker only queues lambdas that refer to it, and they run on the main
    // thread after the worker has been joined.
    std::vector<std::pair<ExecutionCycle, Seen>> seen;
    const ExecutionCycle phases[] = {ExecutionCycle::Update, ExecutionCycle::CoroutinesAndAnimation,
                                     ExecutionCycle::LateUpdate, ExecutionCycle::FixedUpdate,
                                     ExecutionCycle::Unknown};
    std::thread worker([&] {
        for (auto phase : phases) {
            // The phase is captured by value because the loop variable is gone by the time the
            // action runs; the list outlives the frames and can be captured by reference.
            ExecutionFlow::CallDuring(phase, [&seen, phase] {
                seen.push_back({phase, {std::this_thread::get_id(), ExecutionFlow::CurrentCycle()}});
            });
            ExecutionFlow::CallAfterFrames(phase, [&seen, phase] {
                seen.push_back({phase, {std::this_thread::get_id(), ExecutionFlow::CurrentCycle()}});
            }, 0);
        }
    });
    worker.join();
    game->RunFrames(2);
    // Five phases, each queued once by time and once by frames, make 10 entries. The exact size
    // also rules out an action that runs twice during the two frames.
    ASSERT_EQ(seen.size(), 10u);
    for (const auto& [phase, s] : seen) {
        EXPECT_EQ(s.thread, ExecutionFlow::MainThread());
        EXPECT_EQ(s.cycle, phase);
    }
}

TEST_F(ExecutionFlowTest, TimeBasedDelaysCountGameTimeSoAPauseHoldsThem) {
    game->RunFrames(2);
    ExecutionFlow::PauseTimeScale("TEST");
    const float queuedAt = Engine::Time::time();
    // A negative value marks an action that has not run yet, since the game time recorded later is
    // not negative.
    float ranAt = -1.0f;
    ExecutionFlow::CallDuring(ExecutionCycle::Update, [&] { ranAt = Engine::Time::time(); }, 1.0f);
    game->RunFrames(120); // three seconds of real time, none of game time
    EXPECT_LT(ranAt, 0.0f);
    ExecutionFlow::ResumeTimeScale("TEST");
    int frames = 0;
    // The limit of 100 frames keeps a lost action from hanging the test; the frame count is
    // checked afterwards against a much tighter bound.
    while (ranAt < 0.0f && frames < 100) {
        game->RunFrame();
        ++frames;
    }
    EXPECT_GE(ranAt, queuedAt + 1.0f);
    EXPECT_LE(frames, 42); // one second at 0.025 s a frame, and a frame of slack
}

TEST_F(ExecutionFlowTest, FrameBasedDelaysCountFixedStepsWhateverThePhase) {
    game->RunFrames(2);
    // Two fixed steps per frame: an Update entry with a delay of 3 runs in the Update after the
    // second frame (four steps begun), a LateUpdate entry with 0 at the next LateUpdate.
    game->Driver().SetFrameDuration(2 * Engine::Time::kDefaultFixedDeltaTime);
    // Taken after the warm-up frames, so the recorded values are steps begun since queuing.
    const auto queuedAt = ExecutionFlow::FixedUpdateCyclesCount();
    std::vector<std::pair<std::string, unsigned>> runs;
    ExecutionFlow::CallAfterFrames(ExecutionCycle::Update, [&] {
        runs.emplace_back("Update+3", ExecutionFlow::FixedUpdateCyclesCount() - queuedAt);
    }, 3);
    ExecutionFlow::CallAfterFrames(ExecutionCycle::LateUpdate, [&] {
        runs.emplace_back("LateUpdate+0", ExecutionFlow::FixedUpdateCyclesCount() - queuedAt);
    }, 0);
    game->RunFrame();
    game->RunFrame();
    game->RunFrame();
    // In the first frame two steps have begun when LateUpdate runs its entry, and 2 is short of 3,
    // so the Update entry waits. In the second frame the count is 4 at Update and the entry runs,
    // with no chance to run at exactly 3. The third frame shows that neither runs again.
    const std::vector<std::pair<std::string, unsigned>> expected = {{"LateUpdate+0", 2u}, {"Update+3", 4u}};
    EXPECT_EQ(runs, expected);
}

// Phases with nothing queued are passed over at once; what is queued later, for a phase whose queue
// has emptied or for one phase while another's entry still waits, runs in its phase all the same.
TEST_F(ExecutionFlowTest, ActionsQueuedAfterAPhaseQueueEmptiedStillRun) {
    game->RunFrame();
    std::vector<std::string> runs;
    // Stays queued while the entries of other phases come and go. With one fixed step per frame,
    // two of its four steps have begun at the first comparison below, so it must still be absent
    // there.
    ExecutionFlow::CallAfterFrames(ExecutionCycle::Update, [&] { runs.emplace_back("Update+4"); }, 4);
    ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] { runs.emplace_back("LateUpdate 1"); });
    game->RunFrame();
    // Queued before the FixedUpdate action yet run after it: order between phases comes from the
    // frame, not from the order of queuing.
    ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] { runs.emplace_back("LateUpdate 2"); });
    ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, [&] { runs.emplace_back("FixedUpdate"); });
    game->RunFrame();
    EXPECT_EQ(runs, (std::vector<std::string>{"LateUpdate 1", "FixedUpdate", "LateUpdate 2"}));
    game->RunFrames(4);
    EXPECT_EQ(runs, (std::vector<std::string>{"LateUpdate 1", "FixedUpdate", "LateUpdate 2", "Update+4"}));
}

TEST_F(ExecutionFlowTest, AnActionQueuedForSeveralPhasesOrNoneIsRefused) {
    // An action must name exactly one phase. Two phases joined with | are valid for a phase check
    // such as EnsureItIsPerformedIn, but not for queuing.
    const ExecutionCycle refused[] = {ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates,
                                      ExecutionCycle::Update | ExecutionCycle::LateUpdate,
                                      static_cast<ExecutionCycle>(0), static_cast<ExecutionCycle>(64)};
    int runs = 0;
    for (auto cycle : refused) {
        SCOPED_TRACE(static_cast<int>(cycle));
        // Both ways of queuing have to apply the same check and name the same parameter.
        for (bool frameBased : {false, true}) {
            try {
                if (frameBased) ExecutionFlow::CallAfterFrames(cycle, [&] { ++runs; }, 0);
                else ExecutionFlow::CallDuring(cycle, [&] { ++runs; });
                // Reached only if the call did not throw, so a silently accepted action counts as
                // a failure.
                ADD_FAILURE() << "queued";
            } catch (const vx::ArgumentException& e) {
                EXPECT_EQ(e.ParamName(), "cycleToCallIn");
            }
        }
    }
    try {
        ExecutionFlow::CallDuring(ExecutionCycle::Update, nullptr);
        ADD_FAILURE() << "queued a missing action";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    // Gives the phases time to come round, to prove that a refused action was not put in a queue
    // before the exception was thrown.
    game->RunFrames(3);
    EXPECT_EQ(runs, 0);
}

TEST_F(ExecutionFlowTest, AFailingActionIsLoggedAndThePassGoesOn) {
    std::vector<int> ran;
    ExecutionFlow::CallDuring(ExecutionCycle::Update, [&] { ran.push_back(1); });
    ExecutionFlow::CallDuring(ExecutionCycle::Update, [&] {
        ran.push_back(2);
        // Thrown after the action has recorded itself, so the list shows that it ran and that the
        // third action still followed.
        throw vx::InvalidOperationException("boom");
    });
    ExecutionFlow::CallDuring(ExecutionCycle::Update, [&] { ran.push_back(3); });
    game->RunFrame();
    // A second frame shows that the failed action is not tried again: the list would otherwise
    // hold a second 2.
    game->RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game->Log().Count("Error invoking handler"), 1);
    EXPECT_EQ(game->Log().Count("boom"), 2); // the handler line, then the exception itself
}

TEST_F(ExecutionFlowTest, EntriesAppendedDuringAPassRunInItUnlessAppendedByTheLastEntry) {
    std::vector<std::string> ran;
    // When "first" runs, "second" is still behind it, so the new entry joins the same pass after
    // "second". That new entry is then the last one, and what it appends waits for the next frame.
    // The rule lets an action queue itself again without trapping the pass in an endless loop.
    ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] {
        ran.push_back("first");
        ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] {
            ran.push_back("appended by first");
            ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] { ran.push_back("appended by last"); });
        });
    });
    ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] { ran.push_back("second"); });
    game->RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "appended by first"}));
    game->RunFrame();
    EXPECT_EQ(ran.back(), "appended by last");
}

TEST_F(ExecutionFlowTest, EnsureItIsPerformedInChecksThePhase) {
    const auto both = ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates;
    std::vector<std::string> failures;
    // Collects the message instead of letting the exception out, because inside a queued action it
    // would end up in the log as a failing handler.
    auto check = [&](const Engine::SceneObject* object) {
        try {
            ExecutionFlow::EnsureItIsPerformedIn(both, object);
        } catch (const vx::InvalidOperationException& e) {
            failures.push_back(e.Message());
        }
    };
    probe->simulatePhysicWorld = true;
    // One action for each of the two allowed phases; the physics world has to be on for
    // PhysicWorldUpdates to occur at all.
    ExecutionFlow::CallDuring(ExecutionCycle::PhysicWorldUpdates, [&] { check(probe->gameObjectPtr()); });
    ExecutionFlow::CallAfterFrames(ExecutionCycle::FixedUpdate, [&] { check(probe->gameObjectPtr()); }, 0);
    game->RunFrame();
    EXPECT_TRUE(failures.empty());

    probe->onUpdate = [&] {
        check(probe->gameObjectPtr());
        check(nullptr);
        // With the last argument false a wrong phase is logged and not thrown, so this call adds
        // nothing to the failures and is looked up in the log at the end.
        ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::LateUpdate, probe->gameObjectPtr(), false);
        probe->onUpdate = nullptr;
    };
    game->RunFrame();
    ASSERT_EQ(failures.size(), 2u);
    const std::string head = "This method (";
    const std::string tail = " requires to be called during FixedUpdate, PhysicWorldUpdates cycle, but it has been "
                             "called in Update";
    for (const auto& [message, object] :
         {std::pair{failures[0], std::string("Probe")}, std::pair{failures[1], std::string("null game object")}}) {
        // Comparing rfind from position 0 with 0 tests that the message starts with the head. The
        // caller's description between head and object name is left out here, as it depends on the
        // compiler.
        EXPECT_EQ(message.rfind(head, 0), 0u) << message;
        EXPECT_NE(message.find(" - " + object + ")" + tail), std::string::npos) << message;
    }
    // The caller's description names the calling operation and its line (and its file, where the
    // compiler gives the bare name only).
    if constexpr (vx::kSourceLocationHasSignature) {
        EXPECT_NE(failures[0].find("EnsureItIsPerformedInChecksThePhase_Test.TestBody:"), std::string::npos) << failures[0];
    } else {
        EXPECT_NE(failures[0].find(":ExecutionFlowTest.cpp - Probe)"), std::string::npos) << failures[0];
    }
    EXPECT_TRUE(game->Log().Contains("requires to be called during LateUpdate cycle, but it has been called in Update"));
}

TEST_F(ExecutionFlowTest, PauseLocks) {
    using Op = std::function<void()>;
    struct Step {
        Op op;
        // The engine's time scale expected right after the operation, before another frame runs.
        float engineScale;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // These helpers build an operation to run later; a null id becomes an empty optional, which
    // stands for the unnamed pause.
    auto pause = [](const char* id) { return [id] { ExecutionFlow::PauseTimeScale(id ? std::optional<std::string>(id) : std::nullopt); }; };
    auto resume = [](const char* id) { return [id] { ExecutionFlow::ResumeTimeScale(id ? std::optional<std::string>(id) : std::nullopt); }; };
    auto scale = [](float v) { return [v] { ExecutionFlow::SetTimeScale(v); }; };
    // The engine's scale is 0 while a lock is held, and the wanted scale is remembered apart from
    // it. In the second case the pause gives 0, setting 2 leaves it at 0, and releasing the lock
    // brings out 2. Named locks are a set and not a count, so pausing "A" twice needs one resume.
    const Case cases[] = {
        {"two named locks", {{pause("REPLAY"), 0}, {pause("OTHER"), 0}, {resume("REPLAY"), 0}, {resume("OTHER"), 1}}},
        {"scale set during a pause waits for the resume", {{pause("REPLAY"), 0}, {scale(2), 0}, {resume("REPLAY"), 2}}},
        {"scale set while running applies at once", {{scale(0.5f), 0.5f}, {pause(nullptr), 0}, {resume(nullptr), 0.5f}}},
        {"resuming an unknown id ends an unnamed pause", {{pause(nullptr), 0}, {resume("NEVER"), 1}}},
        {"an unnamed resume keeps a named lock", {{pause(nullptr), 0}, {pause("A"), 0}, {resume(nullptr), 0}, {resume("A"), 1}}},
        {"the same id twice is one lock", {{pause("A"), 0}, {pause("A"), 0}, {resume("A"), 1}}},
        {"an empty id is no lock", {{pause("A"), 0}, {pause(""), 0}, {resume(""), 0}, {resume("A"), 1}}},
        {"losing focus pauses, regaining resumes",
         {{[] { Engine::Application::SimulateFocus(false); }, 0}, {[] { Engine::Application::SimulateFocus(true); }, 1}}},
        {"regaining focus keeps a named lock",
         {{pause("REPLAY"), 0}, {[] { Engine::Application::SimulateFocus(false); }, 0},
          {[] { Engine::Application::SimulateFocus(true); }, 0}, {resume("REPLAY"), 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        game->RunFrame(); // components take part in the loop's notifications once started
        int index = 0;
        for (const auto& step : c.steps) {
            step.op();
            EXPECT_EQ(Engine::Time::timeScale(), step.engineScale) << "step " << index++;
        }
    }
    // Zero is refused as well as negative values: stopping time is left to the pause locks.
    EXPECT_THROW(ExecutionFlow::SetTimeScale(0.0f), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(ExecutionFlow::SetTimeScale(-1.0f), vx::ArgumentOutOfRangeException);
    // The last case ends at scale 1, so this shows that the two refused calls did not change the
    // wanted scale.
    EXPECT_EQ(ExecutionFlow::CurrentTimeScale(), 1.0f);
}

TEST_F(ExecutionFlowTest, QuitApplicationRaisesShuttingDownOnceAndQuitsAtTheScheduledFrame) {
    int raised = 0;
    ExecutionFlow::ShuttingDown.Add([&] { ++raised; });
    game->RunFrames(5);
    bool updateActionRan = false;
    ExecutionFlow::CallDuring(ExecutionCycle::Update, [&] { updateActionRan = true; });
    const auto now = ExecutionFlow::UpdateCyclesCount();
    ExecutionFlow::QuitApplication();
    // Checked before another frame runs: the handlers are called inside QuitApplication itself,
    // not when the application finally ends.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ExecutionFlow::IsApplicationShuttingDown());
    EXPECT_TRUE(ExecutionFlow::IsChangingScene());
    EXPECT_EQ(ExecutionFlow::ApplicationQuitAtFrame(), now + 1);
    // RunFrame returns false for the frame in which the application quits. That frame is still a
    // full one, so the Update action queued before the quit runs in it.
    EXPECT_FALSE(game->RunFrame());
    EXPECT_TRUE(updateActionRan);
    EXPECT_TRUE(game->Driver().HasQuit());
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), now + 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(game->Log().Contains("Application quit called"));
    EXPECT_TRUE(game->Log().Contains("Application is quitting"));
}

// Closing the window asks the engine to quit from outside the schedule: the request is refused, but
// it starts the orderly quit, so the shutting-down handlers run first and the app still ends.
TEST_F(ExecutionFlowTest, AnOutsideQuitWithNoneScheduledStartsTheOrderlyOne) {
    int raised = 0;
    ExecutionFlow::ShuttingDown.Add([&] { ++raised; });
    const auto start = ExecutionFlow::UpdateCyclesCount();
    Engine::Application::Quit();
    ASSERT_TRUE(game->RunFrame()); // refused at the end of this frame...
    EXPECT_FALSE(game->Driver().HasQuit());
    EXPECT_TRUE(ExecutionFlow::IsApplicationShuttingDown()); // ...which started the orderly quit
    EXPECT_EQ(raised, 1);
    // The refusal comes at the end of frame start + 1, and the orderly quit is set one frame after
    // that, which gives start + 2.
    EXPECT_EQ(ExecutionFlow::ApplicationQuitAtFrame(), start + 2);
    EXPECT_TRUE(game->Log().Contains("Application quit called"));

    Engine::Application::Quit(); // a second request neither raises again nor moves the frame
    game->RunFrame();
    EXPECT_TRUE(game->Driver().HasQuit());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), start + 2);
}

TEST_F(ExecutionFlowTest, QuitRequestsAreRefusedUntilTheScheduledFrame) {
    int raised = 0;
    ExecutionFlow::ShuttingDown.Add([&] { ++raised; });
    const auto start = ExecutionFlow::UpdateCyclesCount();
    ExecutionFlow::QuitApplication(10);
    ExecutionFlow::QuitApplication(20); // only moves the frame
    EXPECT_EQ(raised, 1);
    // The second call counts from the current frame and replaces the first schedule: the result is
    // start + 20, not start + 30.
    EXPECT_EQ(ExecutionFlow::ApplicationQuitAtFrame(), start + 20);
    int frames = 0;
    while (!game->Driver().HasQuit() && frames < 100) {
        // Asks the engine to quit in every frame. The first 19 requests are refused, and the one
        // made for frame 20 is let through.
        Engine::Application::Quit();
        game->RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), start + 20);
    EXPECT_FALSE(ExecutionFlow::ApplicationQuitAtFrame().has_value()); // cleared by the hook that let it through
}

TEST_F(ExecutionFlowTest, SuspendApplicationQuitMovesOrCancelsTheQuit) {
    game->Driver().SetFrameDuration(1.0 / 30.0);
    game->RunFrames(60);
    ExecutionFlow::QuitApplication();
    const auto now = ExecutionFlow::UpdateCyclesCount();
    ExecutionFlow::SuspendApplicationQuit(5.0f);
    ASSERT_TRUE(ExecutionFlow::ApplicationQuitAtFrame().has_value());
    const auto quitAt = *ExecutionFlow::ApplicationQuitAtFrame();
    // Five seconds at 30 frames a second are 150 frames. The bound allows one less, because the
    // frame duration is not an exact binary fraction and the result may be cut down.
    EXPECT_GE(quitAt, now + 149);
    EXPECT_LE(quitAt, now + 150);
    EXPECT_TRUE(game->Log().Contains("Application quit delayed by 5 seconds"));
    game->RunUntil([&] { return game->Driver().HasQuit(); }, 400);
    EXPECT_TRUE(game->Driver().HasQuit());
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), quitAt);

    // Zero, a negative delay and no delay at all cancel the quit, where a positive one moves it.
    for (std::optional<float> cancel : {std::optional<float>(0.0f), std::optional<float>(-1.0f), std::optional<float>()}) {
        TearDown();
        SetUp();
        ExecutionFlow::QuitApplication();
        ExecutionFlow::SuspendApplicationQuit(cancel);
        EXPECT_FALSE(ExecutionFlow::ApplicationQuitAtFrame().has_value());
        // A request from outside starts an orderly quit only if none has begun. Here the shutdown
        // is already under way and merely has no frame set, so the request is refused and all 300
        // frames run.
        Engine::Application::Quit();
        EXPECT_EQ(game->RunFrames(300), 300);
        EXPECT_FALSE(game->Driver().HasQuit());
        EXPECT_TRUE(ExecutionFlow::IsApplicationShuttingDown());
        // Cancelling is not final: a new call sets a frame again. The count of 2 returned below
        // includes the frame that quits.
        ExecutionFlow::QuitApplication(2);
        EXPECT_EQ(game->RunFrames(10), 2);
    }
}

TEST_F(ExecutionFlowTest, FailingShuttingDownHandlersDoNotStopTheOthers) {
    std::vector<int> ran;
    ExecutionFlow::ShuttingDown.Add([&] {
        ran.push_back(1);
        throw vx::InvalidOperationException("first failed");
    });
    ExecutionFlow::ShuttingDown.Add([&] { ran.push_back(2); });
    // The exception reaches the caller only after the remaining handlers have run, and the quit is
    // scheduled in spite of it.
    EXPECT_THROW(ExecutionFlow::QuitApplication(), vx::InvalidOperationException);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ExecutionFlow::ApplicationQuitAtFrame().has_value());
    EXPECT_EQ(game->Log().Count("Error invoking handler"), 1);
    // The handlers have had their turn, so this call just moves the frame: it neither throws nor
    // adds to the list.
    ExecutionFlow::QuitApplication(3);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ExecutionFlowTest, ResolutionAdaptation) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The aspect ratio is kept when a size is reduced: 2560x1600 is 1.6 wide, and 1080 * 1.6 =
    // 1728; 2960x1440 becomes 2048 wide, and 1440 * 2048 / 2960 = 996.3, cut to 996. 1280x1024 is
    // the exception: it keeps its width and takes a 4:3 height, 1280 * 3 / 4 = 960. The last three
    // sizes pass unchanged, 2048x1536 among them although it is higher than 1080.
    const Case cases[] = {
        {1280, 1024, 1280, 960}, {2560, 1600, 1728, 1080}, {2560, 1440, 1920, 1080}, {2960, 1440, 2048, 996},
        {1920, 1080, 1920, 1080}, {2400, 1080, 2400, 1080}, {2048, 1536, 2048, 1536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        game->Log().Clear();
        // Set as windowed, so that full screen afterwards can only come from the adaptation.
        Engine::Screen::SetResolution(c.width, c.height, false);
        ExecutionFlow::AdaptResolutionIfNeeded();
        EXPECT_EQ(Engine::Screen::width(), c.expectedWidth);
        EXPECT_EQ(Engine::Screen::height(), c.expectedHeight);
        const bool adapted = c.width != c.expectedWidth || c.height != c.expectedHeight;
        EXPECT_EQ(Engine::Screen::fullScreen(), adapted);
        const std::string warning = "Original resolution (" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    ") adapted to (" + std::to_string(c.expectedWidth) + "x" +
                                    std::to_string(c.expectedHeight) + ")";
        EXPECT_EQ(game->Log().Contains(warning), adapted);
    }
}

TEST_F(ExecutionFlowTest, ThreadSafeTimeOnAWorkerIsTheStartOfTheLatestFixedStep) {
    // A frame of 1/30 s against a fixed step of 0.025 s pulls the two clocks apart. They meet
    // again at times such as 0.1 s, after three frames or four steps, which is why the test asks
    // for some differing samples and not for all.
    game->Driver().SetFrameDuration(1.0 / 30.0);
    struct Sample {
        float mainThread, worker, frameTime, fixedStepTime;
        bool workerOnMain;
    };
    std::vector<Sample> samples;
    probe->onUpdate = [&] {
        // workerOnMain starts as true, so the later check for false passes only if the worker
        // really wrote its answer.
        Sample s{ExecutionFlow::ThreadSafeTime(), 0.0f, Engine::Time::time(), probe->lastFixedTime, true};
        std::thread worker([&s] {
            s.worker = ExecutionFlow::ThreadSafeTime();
            s.workerOnMain = ExecutionFlow::IsOnMainThreadNow();
        });
        // Joining before the copy makes the worker's writes visible here and keeps the reference
        // to the local sample valid for as long as the thread uses it.
        worker.join();
        samples.push_back(s);
    };
    game->RunFrames(12);
    ASSERT_EQ(samples.size(), 12u);
    int differing = 0;
    for (const auto& s : samples) {
        EXPECT_EQ(s.mainThread, s.frameTime);
        EXPECT_FALSE(s.workerOnMain);
        EXPECT_EQ(s.worker, s.fixedStepTime);
        if (s.worker != s.frameTime) ++differing;
    }
    EXPECT_GT(differing, 0);
    EXPECT_TRUE(ExecutionFlow::IsOnMainThreadNow());
}

TEST_F(ExecutionFlowTest, RunningCoroutineCallerDescriptionIsFixed) {
    for (bool extended : {false, true})
        EXPECT_EQ(ExecutionFlow::GetRunningCoroutineCallerMethodDescription(extended),
                  "Running coroutine caller method description is only available in debug mode");
}

} // namespace

#include "runtime/events/SceneChangeEvents.h"
#include "utils/logging/VexlingsLogHandler.h"

#include "engine/core/QualitySettings.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/SocialSdk.h"

#include <cstdlib>
#include <locale>
#include <optional>

namespace {

using Vexlings::Game::Utils::ExecutionCycleStartDetector;
using Vexlings::Game::Utils::ExecutionCycleStopDetector;

// What the start-up sequence has done so far, read from its observable effects.
struct BootState {
    // The defaults differ from what the start-up test expects, so a value that was never read
    // cannot pass. This is why vSync starts at -1: 0 is the value expected after start-up.
    bool logHook = false;
    bool startDetector = false;
    bool stopDetector = false;
    int frameRate = 0;
    int vSync = -1;
    float timeScale = -1.0f;
    int sleepTimeout = 0;
    bool mainThread = false;
    int screenHeight = 0;
    // This and the next two flags are copied from the fakes, so a snapshot taken in one SDK tells
    // which of the others came before it.
    bool adsInitialized = false;
    bool socialInitialized = false;
    bool marketingConfigured = false;

    static BootState Now();
};

// What the fake SDKs saw and were told. An empty snapshot means that the SDK was not called during
// this boot.
struct Fakes {
    std::optional<BootState> atAds, atSocial, atMarketing;
    bool ads = false, social = false, marketing = false, marketingStarted = false;
    int marketingConfigureCount = 0;
    bool marketingHadToken = false;
    // Starts at a level other than the expected Warn, so the check fails if Configure was never
    // called.
    Engine::MarketingLogLevel marketingLogLevel = Engine::MarketingLogLevel::Verbose;
};
// Global because the fakes are created inside the boot callback and are out of the test's reach
// afterwards.
Fakes g_fakes;

BootState BootState::Now() {
    BootState s;
    // The null check matters: without it, a missing handler on both sides would compare equal and
    // count as installed.
    s.logHook = Vexlings::VexlingsLogHandler::Instance() != nullptr &&
                Engine::Debug::GetHandler() == Vexlings::VexlingsLogHandler::Instance();
    s.startDetector = ExecutionCycleStartDetector::IsCurrentlyInstanced();
    s.stopDetector = ExecutionCycleStopDetector::IsCurrentlyInstanced();
    s.frameRate = Engine::Application::targetFrameRate();
    s.vSync = Engine::QualitySettings::vSyncCount();
    s.timeScale = Engine::Time::timeScale();
    s.sleepTimeout = Engine::Screen::sleepTimeout();
    s.mainThread = ExecutionFlow::IsOnMainThreadNow();
    s.screenHeight = Engine::Screen::height();
    s.adsInitialized = g_fakes.ads;
    s.socialInitialized = g_fakes.social;
    s.marketingConfigured = g_fakes.marketing;
    return s;
}

struct FakeAdsSdk final : Engine::AdsSdk {
    void Initialize(const std::string&, bool) override {
        // The snapshot comes before the flag is set, so it shows the state that the start-up code
        // had prepared for this call. The other two fakes keep the same order.
        g_fakes.atAds = BootState::Now();
        g_fakes.ads = true;
    }
    bool IsInitialized() const override { return g_fakes.ads; }
};

struct FakeSocialSdk final : Engine::SocialSdk {
    bool IsInitialized() const override { return g_fakes.social; }
    void Init(std::function<void()> onInitComplete) override {
        g_fakes.atSocial = BootState::Now();
        // Set before the callback, so that whatever runs from the callback already finds this SDK
        // initialised.
        g_fakes.social = true;
        onInitComplete();
    }
};

struct FakeMarketingSdk final : Engine::MarketingSdk {
    void Configure(const std::string&, const std::string& apiToken, Engine::MarketingLogLevel logLevel) override {
        g_fakes.atMarketing = BootState::Now();
        g_fakes.marketing = true;
        ++g_fakes.marketingConfigureCount;
        // Keeps only whether a token arrived, which is all the test needs to know.
        g_fakes.marketingHadToken = !apiToken.empty();
        g_fakes.marketingLogLevel = logLevel;
    }
    // Counts as started only if Configure came first, so a wrong order shows up as not started.
    void Start() override { g_fakes.marketingStarted = g_fakes.marketing; }
    bool IsStarted() const override { return g_fakes.marketingStarted; }
    bool HasToken() const override { return g_fakes.marketingHadToken; }
};

// Passed in through the environment and later searched for in the log entries, so it has to be a
// text that would not turn up there by chance.
constexpr const char* kTestToken = "header-section.payload-section.signature-section";

std::unique_ptr<HeadlessGame> BootWithFakes() {
    // Must come before the game is built, because the start-up runs during construction and fills
    // the record.
    g_fakes = Fakes{};
    // The callback prepares the engine before the first scene wakes. The resolution, frame rate
    // and vertical sync are set to values the start-up has to change, to 1280x960, 30 and 0, so
    // that the snapshots can tell before from after.
    return std::make_unique<HeadlessGame>([] {
        setenv("VEXLINGS_MARKETING_API_TOKEN", kTestToken, 1);
        Engine::AdsSdk::SetInstance(std::make_shared<FakeAdsSdk>());
        Engine::SocialSdk::SetInstance(std::make_shared<FakeSocialSdk>());
        Engine::MarketingSdk::SetInstance(std::make_shared<FakeMarketingSdk>());
        Engine::Screen::SetResolution(1280, 1024, false);
        Engine::Application::SetTargetFrameRate(60);
        Engine::QualitySettings::SetVSyncCount(1);
    });
}

class ExecutionFlowStartUpTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The game goes first, while the fake SDKs and the variable it was booted with are still
        // in place.
        game.reset();
        unsetenv("VEXLINGS_MARKETING_API_TOKEN");
        Engine::AdsSdk::SetInstance(nullptr);
        Engine::SocialSdk::SetInstance(nullptr);
        Engine::MarketingSdk::SetInstance(nullptr);
    }
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(ExecutionFlowStartUpTest, StepsRunInOrderWhenTheFirstSceneWakes) {
    game = BootWithFakes();

    // The advertising SDK is initialised once per process, so only the first boot sees it.
    if (g_fakes.atAds) {
        const auto& s = *g_fakes.atAds;
        EXPECT_TRUE(s.logHook);
        EXPECT_TRUE(s.startDetector);
        EXPECT_TRUE(s.stopDetector);
        EXPECT_EQ(s.frameRate, 30);
        EXPECT_EQ(s.vSync, 0);
        EXPECT_EQ(s.timeScale, 1.0f);
        EXPECT_EQ(s.sleepTimeout, Engine::SleepTimeout::NeverSleep);
        EXPECT_TRUE(s.mainThread);
        EXPECT_EQ(s.screenHeight, 1024); // the resolution comes after the advertising
        EXPECT_FALSE(s.socialInitialized);
    }
    ASSERT_TRUE(g_fakes.atSocial.has_value());
    EXPECT_TRUE(g_fakes.atSocial->logHook);
    EXPECT_TRUE(g_fakes.atSocial->mainThread);
    EXPECT_EQ(g_fakes.atSocial->frameRate, 30);
    // Already 960 here, where the advertising snapshot still shows 1024: the resolution is adapted
    // between the two SDKs.
    EXPECT_EQ(g_fakes.atSocial->screenHeight, 960);
    EXPECT_FALSE(g_fakes.atSocial->marketingConfigured);

    ASSERT_TRUE(g_fakes.atMarketing.has_value());
    EXPECT_TRUE(g_fakes.atMarketing->socialInitialized);
    EXPECT_TRUE(g_fakes.marketingStarted);
    EXPECT_TRUE(g_fakes.marketingHadToken);
    EXPECT_EQ(g_fakes.marketingLogLevel, Engine::MarketingLogLevel::Warn);

    EXPECT_TRUE(game->Log().Contains("Facebook Manager initialized"));
    EXPECT_TRUE(game->Log().Contains("Original resolution (1280x1024) adapted to (1280x960)"));
    // The token must not be written to the log, whichever step handled it.
    for (const auto& e : game->Log().Entries()) EXPECT_EQ(e.Message.find(kTestToken), std::string::npos);
    EXPECT_EQ(std::locale().name(), "C");
    // Both detectors have to outlive a scene load, since phases could not be followed in the next
    // scene without them.
    EXPECT_TRUE(ExecutionCycleStartDetector::Singleton()->DoNotDestroyOnLoad());
    EXPECT_TRUE(ExecutionCycleStopDetector::Singleton()->DoNotDestroyOnLoad());
}

TEST_F(ExecutionFlowStartUpTest, DetectorsSurviveSceneChangesAndALaterStartDetectorDestroysItself) {
    game = BootWithFakes();
    // Loading this scene creates a second start detector, as happens when a scene that contains
    // one is loaded again.
    Engine::SceneManager::RegisterScene("Loading", [](Engine::Scene) {
        Engine::SceneObject::Create("Second start detector")->AddComponent<ExecutionCycleStartDetector>();
    });
    // Kept as plain pointers to compare identity after the load: the first instances must stay,
    // not be replaced by new ones.
    auto* start = ExecutionCycleStartDetector::Singleton();
    auto* stop = ExecutionCycleStopDetector::Singleton();
    game->RunFrames(5);
    // Makes sure the counter has moved, so that the zero after the scene load proves a reset.
    EXPECT_GT(ExecutionFlow::FixedUpdateFramesSinceSceneStart(), 0u);

    Engine::SceneManager::LoadScene("Loading");
    game->RunFrame();
    EXPECT_EQ(ExecutionFlow::FixedUpdateFramesSinceSceneStart(), 0u); // the scene-load hook
    EXPECT_EQ(ExecutionCycleStartDetector::Singleton(), start);
    EXPECT_EQ(ExecutionCycleStopDetector::Singleton(), stop);
    // The second detector woke up in the new scene, so a start-up tied to each instance would have
    // brought this to 2.
    EXPECT_EQ(g_fakes.marketingConfigureCount, 1); // the start-up did not run again
    EXPECT_TRUE(game->Log().Contains(
        "Destroying unnecessary instance of ExecutionCycleStartDetector Singleton (Second start detector)"));

    // The phases are still tracked in the new scene.
    const auto frames = ExecutionFlow::UpdateCyclesCount();
    // Starts at a phase other than the expected one, so the final check also proves that the
    // action ran.
    ExecutionCycle seen = ExecutionCycle::Unknown;
    ExecutionFlow::CallDuring(ExecutionCycle::LateUpdate, [&] { seen = ExecutionFlow::CurrentCycle(); });
    game->RunFrames(3);
    EXPECT_EQ(ExecutionFlow::UpdateCyclesCount(), frames + 3);
    EXPECT_EQ(seen, ExecutionCycle::LateUpdate);
    EXPECT_GE(ExecutionFlow::FixedUpdateFramesSinceSceneStart(), 3u);
}

} // namespace
