/*
 * Checks when the coroutine scheduler runs each step: in which loop phase, in which frame, and how
 * waits for handles and operations end. Small sample sequences write entries of the form
 * text@frame to a trace that the fixture owns and g_trace points to during a test. The tests start
 * these sequences, move the frames by hand and compare the trace with the exact entries expected.
 * Frame numbers are taken relative to a count read at the start, as booting has already used some.
 */
#include "runtime/routines/RoutineScheduler.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/StepSequence.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Coroutines::IStepSequence;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::RoutineScheduler;
using Vexlings::Game::Utils::Coroutines::SchedulerHandle;
using Vexlings::Game::Utils::Coroutines::SchedulerSegment;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Testing::HeadlessGame;

// Lets the free coroutine functions reach the fixture's trace. Trace() doesn't check it for null,
// so it is valid only between SetUp and TearDown.
std::vector<std::string>* g_trace = nullptr;

void Trace(const std::string& text) { g_trace->push_back(text + "@" + std::to_string(ExecutionFlow::UpdateCyclesCount())); }

// With 3 steps it writes three entries and needs a fourth step to leave the loop and end.
StepSequence<> RecordPhases(int steps) {
    for (int i = 0; i < steps; ++i) {
        Trace(ToString(ExecutionFlow::CurrentCycle()));
        co_yield NextStep{};
    }
}

// With 2 steps it yields in its first and second step and writes its entry in the third.
StepSequence<> CountSteps(std::string name, int steps) {
    for (int i = 0; i < steps; ++i) co_yield NextStep{};
    Trace(name + " ended");
}

// Waits one step first, so that the handle may be given after the start.
StepSequence<> WaitForHandle(std::string name, const SchedulerHandle* handle) {
    co_yield NextStep{};
    // The handle is read through the pointer here, in the second step, so the caller's variable
    // must still exist then.
    co_yield *handle;
    Trace(name + " resumed");
}

StepSequence<> WaitForOperation(vx::ObjectRef<Engine::AsyncOperation> operation) {
    co_yield operation;
    Trace("operation waited");
}

// With 0 the exception leaves the first step, inside the start call; with 1 it leaves the second,
// in a run of the scheduler.
StepSequence<> ThrowAfter(int steps) {
    for (int i = 0; i < steps; ++i) co_yield NextStep{};
    throw vx::InvalidOperationException("step failed");
}

// Where each step runs: the frame, or the fixed step for the fixed-step segment.
StepSequence<> RecordTicks(SchedulerSegment segment, std::vector<std::int64_t>* ticks) {
    for (int i = 0; i < 2; ++i) {
        // Fixed steps have a counter of their own, as the frame count need not change in time with
        // them.
        ticks->push_back(segment == SchedulerSegment::FixedStep ? Engine::Time::fixedStepCount()
                                                                : Engine::Time::frameCount());
        co_yield NextStep{};
    }
}

// Calls the given action from an ordinary handler of a loop phase, which runs before the scheduler.
class PhaseProbe final : public Engine::ComponentBase<PhaseProbe> {
public:
    std::function<void()> onFixedUpdate, onUpdate, onLateUpdate;
    void FixedUpdate() override { Run(onFixedUpdate); }
    void Update() override { Run(onUpdate); }
    void LateUpdate() override { Run(onLateUpdate); }

private:
    static void Run(std::function<void()>& action) {
        // The member is emptied before the action is called, so an action runs once even though
        // the handler is called again in later frames.
        if (action) std::exchange(action, nullptr)();
    }
};

// Moves a sequence of any result type to the heap behind the interface pointer that StartSequence
// takes over.
template <class TRes>
std::unique_ptr<IStepSequence> Own(StepSequence<TRes> sequence) {
    return std::make_unique<StepSequence<TRes>>(std::move(sequence));
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        game = std::make_unique<HeadlessGame>();
        // A frame lasts exactly one fixed step, so the tests can count on one fixed step in each
        // frame they run.
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        frame0 = ExecutionFlow::UpdateCyclesCount();
    }
    void TearDown() override {
        // The game goes down while g_trace is still set, so anything that traces during the
        // shutdown finds a live list.
        game.reset();
        g_trace = nullptr;
    }
    // Builds the expected entry for a frame counted from the end of SetUp: with frame0 at 7,
    // At("x", 2) gives "x@9".
    std::string At(const std::string& text, int frame) const { return text + "@" + std::to_string(frame0 + frame); }

    std::vector<std::string> trace;
    std::unique_ptr<HeadlessGame> game;
    std::uint32_t frame0 = 0;
};

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideTheStartAndLaterStepsInTheSegmentsOwnPhase) {
    struct Case {
        SchedulerSegment segment;
        ExecutionCycle phase;
    };
    const Case cases[] = {{SchedulerSegment::FrameUpdate, ExecutionCycle::Update},
                          {SchedulerSegment::FixedStep, ExecutionCycle::FixedUpdate},
                          {SchedulerSegment::LateFrameUpdate, ExecutionCycle::LateUpdate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.segment));
        trace.clear();
        const std::uint32_t start = ExecutionFlow::UpdateCyclesCount();
        const SchedulerHandle handle = RoutineScheduler::StartSequence(c.segment, Own(RecordPhases(3)));
        ASSERT_EQ(trace.size(), 1u) << "the first step runs inside the start call";
        EXPECT_TRUE(RoutineScheduler::IsRunning(handle));
        // The three frames run the second, third and fourth steps. The fourth writes nothing and
        // only ends the sequence.
        game->RunFrames(3);
        const std::string phase = ToString(c.phase);
        // In a fixed step the frame count is still the previous frame's.
        const std::uint32_t first = c.phase == ExecutionCycle::FixedUpdate ? start : start + 1;
        // With start at 5 the frame segments give Unknown@5, then their phase at 6 and 7; the
        // fixed-step segment gives its phase at 5 and 6. The first entry is Unknown because the
        // test itself makes the start call, outside the loop's phases.
        EXPECT_EQ(trace, (std::vector<std::string>{"Unknown@" + std::to_string(start),
                                                    phase + "@" + std::to_string(first),
                                                    phase + "@" + std::to_string(first + 1)}));
        EXPECT_FALSE(RoutineScheduler::IsRunning(handle)) << "ended at its fourth step";
    }
}

// A sequence started from a handler of its own segment's phase, before the scheduler's run in that
// phase, does not take its second step in that same run: a one-step wait ends in a later frame.
TEST_F(RoutineSchedulerTest, AOneStepWaitAlwaysEndsInALaterFrame) {
    auto probe = Engine::SceneObject::Create("Probe")->AddComponent<PhaseProbe>();
    struct Case {
        SchedulerSegment segment;
        std::function<void()> PhaseProbe::*handler;
    };
    // The first three cases start in the segment's own phase. The last two start in an earlier
    // phase of the loop, where the segment's run is still to come; there too the count must grow
    // by exactly one.
    const Case cases[] = {{SchedulerSegment::FrameUpdate, &PhaseProbe::onUpdate},
                          {SchedulerSegment::FixedStep, &PhaseProbe::onFixedUpdate},
                          {SchedulerSegment::LateFrameUpdate, &PhaseProbe::onLateUpdate},
                          {SchedulerSegment::FrameUpdate, &PhaseProbe::onFixedUpdate},
                          {SchedulerSegment::LateFrameUpdate, &PhaseProbe::onUpdate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.segment));
        std::vector<std::int64_t> ticks;
        (*probe).*c.handler = [&] { RoutineScheduler::StartSequence(c.segment, Own(RecordTicks(c.segment, &ticks))); };
        // The first frame starts the sequence, the second brings the second tick and the third
        // ends it, so it no longer holds the pointer to ticks when this pass of the loop is over.
        game->RunFrames(3);
        ASSERT_EQ(ticks.size(), 2u);
        EXPECT_EQ(ticks[1], ticks[0] + 1);
    }
}

TEST_F(RoutineSchedulerTest, AWaitForAHandleEndsWithThatSequenceAndAnEndedHandleWaitsOneStep) {
    SchedulerHandle waited;
    // Started while the handle is still empty; it is assigned on the next line, before any frame
    // runs, and so before the waiter's second step reads it.
    RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(WaitForHandle("early waiter", &waited)));
    // Takes its first step in the start call, the second in frame 1, and ends in frame 2. The
    // waiter begins to wait in frame 1.
    waited = RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(CountSteps("waited", 2)));
    game->RunFrames(3);
    // The waiter steps before the waited sequence in a run, and still resumes in the run it ends in.
    EXPECT_EQ(trace, (std::vector<std::string>{At("waited ended", 2), At("early waiter resumed", 2)}));

    trace.clear();
    ASSERT_FALSE(RoutineScheduler::IsRunning(waited));
    RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(WaitForHandle("late waiter", &waited)));
    // In frame 4 the waiter yields the ended handle. The trace must stay empty, as even a wait
    // that is already over costs one step; the waiter resumes in frame 5.
    game->RunFrame();
    EXPECT_TRUE(trace.empty());
    game->RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{At("late waiter resumed", 5)}));
}

TEST_F(RoutineSchedulerTest, AnAsyncOperationIsWaitedForUntilItIsDone) {
    auto operation = vx::MakeObject<Engine::AsyncOperation>();
    RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(WaitForOperation(operation)));
    // Frames 1 to 5 pass with the operation pending. Nothing but the Complete() call below
    // finishes it, so the waiter resumes in frame 6.
    game->RunFrames(5);
    EXPECT_TRUE(trace.empty());
    operation->Complete();
    game->RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{At("operation waited", 6)}));
}

TEST_F(RoutineSchedulerTest, ExceptionsReachTheStarterFromTheFirstStepAndTheLogLater) {
    // The exception passes through StartSequence, so the caller gets no handle.
    EXPECT_THROW(RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(ThrowAfter(0))),
                 vx::InvalidOperationException);
    // Taken as a base after the failed start, so the checks below don't depend on what the boot
    // left running.
    const std::size_t running = RoutineScheduler::RunningCount();

    const SchedulerHandle later = RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(ThrowAfter(1)));
    EXPECT_EQ(RoutineScheduler::RunningCount(), running + 1);
    // The second step throws inside the frame. The exception must not come out of RunFrame; it is
    // logged and the sequence is dropped from the running count.
    game->RunFrame();
    EXPECT_FALSE(RoutineScheduler::IsRunning(later));
    EXPECT_TRUE(game->Log().Contains("step failed"));
    EXPECT_EQ(RoutineScheduler::RunningCount(), running);
}

TEST_F(RoutineSchedulerTest, TheIndefiniteLoopNeverEnds) {
    const SchedulerHandle handle =
        RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, Own(ExecutionFlow::IndefinitelyWaitingCoroutineLoop()));
    game->RunFrames(100);
    EXPECT_TRUE(RoutineScheduler::IsRunning(handle));
}

TEST_F(RoutineSchedulerTest, ASequenceNeedsASegmentAndABody) {
    // Both refusals come out of the start call itself, not from a later run of the scheduler.
    EXPECT_THROW(RoutineScheduler::StartSequence(SchedulerSegment::NoSegment, Own(CountSteps("x", 1))),
                 vx::ArgumentOutOfRangeException);
    EXPECT_THROW(RoutineScheduler::StartSequence(SchedulerSegment::FrameUpdate, nullptr), vx::ArgumentNullException);
    EXPECT_TRUE(trace.empty());
}

} // namespace
