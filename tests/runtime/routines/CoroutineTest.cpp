/*
 * Runs coroutines frame by frame in a headless game and checks when a body begins, waits, ends or
 * fails, and what its handler and its routine object report. The bodies write entries of the form
 * text@frame through the global g_trace, which the fixture points at its own vector. The fixture
 * also notes the starting frame, so that At can build expected entries in which frame 1 is the
 * first one run. Routines started outside a loop phase normally begin in the next frame update,
 * and the expected numbers count from there. The probe component starts them inside a chosen phase
 * instead.
 */
#include "runtime/routines/Coroutine.h"
#include "runtime/routines/Async.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Coroutines::Async;
using Vexlings::Game::Utils::Coroutines::Coroutine;
using Vexlings::Game::Utils::Coroutines::EmptyArgument;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::SchedulerSegment;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Testing::HeadlessGame;

// How a typed handler ended, and in which frame.
template <class T>
struct Outcome {
    // The handlers added in the constructor capture this, so an Outcome must stay at its address,
    // neither copied nor moved, for as long as a routine may call them.
    std::shared_ptr<Callbacks<T>> callbacks = std::make_shared<Callbacks<T>>();
    int successes = 0;
    int failures = 0;
    T result{};
    std::string failureMessage;
    std::exception_ptr failure;
    std::uint32_t endFrame = 0;

    Outcome() {
        callbacks->AddSuccessWithResultHandler([this](T value) {
            ++successes;
            result = value;
            endFrame = ExecutionFlow::UpdateCyclesCount();
        });
        callbacks->AddFailureHandler([this](std::string message, std::exception_ptr e) {
            ++failures;
            failureMessage = message;
            failure = e;
            endFrame = ExecutionFlow::UpdateCyclesCount();
        });
    }
};

// Runs an action once in the next run of a loop phase.
class PhaseProbe final : public Engine::ComponentBase<PhaseProbe> {
public:
    std::function<void()> onFixedUpdate, onUpdate, onLateUpdate;
    void FixedUpdate() override { RunOnce(onFixedUpdate); }
    void Update() override { RunOnce(onUpdate); }
    void LateUpdate() override { RunOnce(onLateUpdate); }

private:
    static void RunOnce(std::function<void()>& action) {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

enum class Yield { True, False, IntZero, Null, Next, Float, UnstartedRoutine };

// Only true and false set the result of this routine; the other yields just wait a step. After
// {True, IntZero} the result is still true, because the int 0 is not taken as a boolean.
StepSequence<bool> Script(std::vector<Yield> script, std::shared_ptr<Callbacks<bool>>) {
    // Built from this same body but not started, so the body does not recurse. Yielding it costs
    // one step like the other waits; waiting for its end would hold the script forever.
    auto unstarted = std::make_shared<Coroutine<std::vector<Yield>, bool>>(&Script, nullptr);
    for (Yield y : script) {
        switch (y) {
        case Yield::True: co_yield true; break;
        case Yield::False: co_yield false; break;
        case Yield::IntZero: co_yield 0; break;
        case Yield::Null: co_yield nullptr; break;
        case Yield::Next: co_yield NextStep{}; break;
        case Yield::Float: co_yield 1.5f; break;
        case Yield::UnstartedRoutine: co_yield unstarted; break;
        }
    }
}

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

// The first value is a shared_ptr<Derived>, not the declared shared_ptr<Base>, and still counts as
// a result. The empty pointer after it takes a step but does not replace it.
StepSequence<std::shared_ptr<Base>> PointerResults(int, std::shared_ptr<Callbacks<std::shared_ptr<Base>>>) {
    co_yield std::make_shared<Derived>();
    co_yield std::shared_ptr<Base>(); // a missing value is no result
}

StepSequence<std::string> TextResult(int, std::shared_ptr<Callbacks<std::string>>) { co_yield "text"; }

std::vector<std::string>* g_trace = nullptr;
bool g_startReturned = false;

void Trace(const std::string& text) { g_trace->push_back(text + "@" + std::to_string(ExecutionFlow::UpdateCyclesCount())); }

StepSequence<bool> FirstStepPhase(int, std::shared_ptr<Callbacks<bool>>) {
    // The suffix is added while g_startReturned is still false. It tells a first step taken inside
    // Start from one taken later in the same phase.
    g_trace->push_back(ToString(ExecutionFlow::CurrentCycle()) + (g_startReturned ? "" : " inside Start"));
    co_yield NextStep{};
}

// Ends two frames after it begins, one for each wait; the expected traces build on this distance.
StepSequence<bool> Steps(std::string name, std::shared_ptr<Callbacks<bool>>) {
    Trace(name + " begins");
    co_yield NextStep{};
    co_yield NextStep{};
    Trace(name + " ends");
}

// Looks at the flag once per step, so it ends in the first frame after the test sets it. The flag
// is reached by pointer and must outlive the routine.
StepSequence<bool> HoldUntil(const bool* release, std::shared_ptr<Callbacks<bool>>) {
    Trace("holder begins");
    while (!*release) co_yield NextStep{};
    Trace("holder ends");
}

StepSequence<> ThrowingNested(std::string message) {
    co_yield NextStep{};
    throw vx::InvalidOperationException(message);
}

StepSequence<bool> YieldsThrowingNested(bool catchIt, std::shared_ptr<Callbacks<bool>>) {
    if (catchIt) {
        // The failure of the nested sequence comes out of the co_yield expression itself, so an
        // ordinary try block around the yield can handle it and the body goes on.
        try {
            co_yield ThrowingNested("nested failed");
        } catch (const vx::InvalidOperationException&) {
            Trace("caught at the yield");
        }
    } else {
        // Without a catch the exception leaves this body, so the lines below do not run and the
        // outer routine fails with it.
        co_yield ThrowingNested("nested failed");
    }
    Trace("after the nested sequence");
    co_yield true;
}

StepSequence<bool> YieldsRoutine(std::shared_ptr<Coroutine<std::string, bool>> other,
                                 std::shared_ptr<Callbacks<bool>>) {
    co_yield other;
    Trace("resumed");
}

StepSequence<int> ThrowsAfter(int steps, std::shared_ptr<Callbacks<int>>) {
    // With steps at 0 nothing is yielded, yet the function is still a coroutine because it
    // contains co_yield; the throw then comes in the very first step.
    for (int i = 0; i < steps; ++i) co_yield 7;
    throw vx::InvalidOperationException("boom");
}

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        g_startReturned = false;
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        probe = Engine::SceneObject::Create("Probe")->AddComponent<PhaseProbe>();
        // Read after the set-up, so the expected frame numbers do not depend on how many frames
        // have been counted before the test body begins.
        frame0 = ExecutionFlow::UpdateCyclesCount();
    }
    void TearDown() override {
        // The component reference is dropped before the game is destroyed. g_trace is cleared
        // last, because routine bodies may write through it for as long as the game exists.
        probe.reset();
        game.reset();
        g_trace = nullptr;
    }
    std::string At(const std::string& text, int frame) const { return text + "@" + std::to_string(frame0 + frame); }

    std::vector<std::string> trace;
    std::unique_ptr<HeadlessGame> game;
    vx::ObjectRef<PhaseProbe> probe;
    std::uint32_t frame0 = 0;
};

TEST_F(CoroutineTest, TheResultIsTheLastYieldOfTheResultTypeAndEveryOtherYieldWaitsOneStep) {
    struct Case {
        const char* name;
        std::vector<Yield> script;
        bool expected;
    };
    const Case cases[] = {
        {"no result yields the default", {}, false},
        {"the last boolean wins", {Yield::True, Yield::False, Yield::True}, true},
        {"a later false replaces true", {Yield::True, Yield::False}, false},
        {"an integer zero is no boolean", {Yield::True, Yield::IntZero}, true},
        {"plain waits", {Yield::True, Yield::Null, Yield::Next, Yield::Float, Yield::UnstartedRoutine}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome<bool> outcome;
        const std::uint32_t start = ExecutionFlow::UpdateCyclesCount();
        auto routine = Async::Start(&Script, c.script, outcome.callbacks);
        // Started outside its phase, the body begins at the next frame update and steps once per
        // frame; the end is seen at the step after the last yield.
        game->RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 20);
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.result, c.expected);
        EXPECT_EQ(routine->Result(), c.expected);
        // The body begins in frame 1 and each yield costs one more frame: the empty script ends in
        // frame 1, the script of five yields in frame 6.
        EXPECT_EQ(outcome.endFrame - start, c.script.size() + 1);
    }
}

TEST_F(CoroutineTest, PointerResultsMayDeriveAndTextLiteralsAreTexts) {
    Outcome<std::shared_ptr<Base>> pointer;
    Async::Start(&PointerResults, 0, pointer.callbacks);
    Outcome<std::string> text;
    Async::Start(&TextResult, 0, text.callbacks);
    game->RunFrames(4);
    ASSERT_EQ(pointer.successes, 1);
    EXPECT_NE(std::dynamic_pointer_cast<Derived>(pointer.result), nullptr);
    EXPECT_EQ(text.result, "text");
}

TEST_F(CoroutineTest, TheBodyBeginsInItsOwnSegmentAndInsideStartWhenStartedThere) {
    struct Case {
        ExecutionCycle startIn;
        SchedulerSegment segment;
        std::string firstStep;
    };
    const Case cases[] = {
        {ExecutionCycle::Update, SchedulerSegment::FrameUpdate, "Update inside Start"},
        {ExecutionCycle::FixedUpdate, SchedulerSegment::FrameUpdate, "Update"},
        {ExecutionCycle::LateUpdate, SchedulerSegment::FrameUpdate, "Update"},
        {ExecutionCycle::Update, SchedulerSegment::FixedStep, "FixedUpdate"},
        {ExecutionCycle::FixedUpdate, SchedulerSegment::FixedStep, "FixedUpdate inside Start"},
        {ExecutionCycle::Update, SchedulerSegment::LateFrameUpdate, "LateUpdate"},
        {ExecutionCycle::LateUpdate, SchedulerSegment::LateFrameUpdate, "LateUpdate inside Start"},
    };
    // A routine begins inside Start only when the loop is at that moment in the routine's own
    // segment; otherwise it begins when that segment next comes round. Started in FixedUpdate for
    // FrameUpdate, for example, Start returns first and sets the flag, and the body then records
    // plain Update.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.startIn) + " / " + ToString(c.segment));
        trace.clear();
        auto start = [&] {
            g_startReturned = false;
            Async::Start(&FirstStepPhase, 0, std::shared_ptr<Callbacks<bool>>(), c.segment);
            g_startReturned = true;
        };
        if (c.startIn == ExecutionCycle::Update) probe->onUpdate = start;
        else if (c.startIn == ExecutionCycle::FixedUpdate) probe->onFixedUpdate = start;
        else probe->onLateUpdate = start;
        game->RunFrames(3);
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front(), c.firstStep);
    }
}

TEST_F(CoroutineTest, AFrameUpdateRoutineStartedWhileThePauseIsOnSkipsTheAlignmentWait) {
    ExecutionFlow::SetIsApplicationPaused(true);
    Async::Start(&FirstStepPhase, 0, std::shared_ptr<Callbacks<bool>>());
    Async::Start(&FirstStepPhase, 0, std::shared_ptr<Callbacks<bool>>(), SchedulerSegment::FixedStep);
    // No frame has been run, so an entry can only come from Start itself. The phase reads Unknown
    // because the test body runs outside the loop.
    EXPECT_EQ(trace, (std::vector<std::string>{"Unknown inside Start"})) << "only the frame-update routine";
    ExecutionFlow::SetIsApplicationPaused(false);
}

TEST_F(CoroutineTest, RoutinesSharingALockRunOneAfterAnotherInArrivalOrder) {
    // Built at its final size: growing the vector would move the outcomes away from the addresses
    // their handlers captured.
    std::vector<Outcome<bool>> outcomes(3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) Async::Start(&Steps, std::string(names[i]), outcomes[i].callbacks, "lock", 30.0f);
    game->RunFrames(8);
    // Each waiter begins in the step right after the holder's end (the same frame, since the
    // scheduler runs it after the holder).
    EXPECT_EQ(trace, (std::vector<std::string>{At("A begins", 1), At("A ends", 3), At("B begins", 3),
                                                At("B ends", 5), At("C begins", 5), At("C ends", 7)}));
    for (const auto& outcome : outcomes) EXPECT_EQ(outcome.successes, 1);
}

TEST_F(CoroutineTest, ALockWaitThatTimesOutFailsTheHandlerAndLeavesTheQueue) {
    // Longer frames keep the count low: 30 s take about 300 frames, within the 400 allowed below.
    game->Driver().SetFrameDuration(0.1);
    bool release = false;
    Outcome<bool> holder;
    // The limit applies to waiting for the lock, not to holding it: this routine keeps the lock
    // for more than 30 s and still succeeds.
    Async::Start(&HoldUntil, &release, holder.callbacks, "lock");
    Outcome<bool> waiter;
    const double start = Engine::Time::unscaledTimeAsDouble();
    auto timedOut = Async::Start(&Steps, std::string("waiter"), waiter.callbacks, "lock"); // 30 s by default
    ASSERT_TRUE(game->RunUntil([&] { return waiter.failures > 0; }, 400));
    const double waited = Engine::Time::unscaledTimeAsDouble() - start;
    EXPECT_GE(waited, 30.0);
    // Time moves in frames of 0.1 s, so the failure may come a few frames after the limit, but not
    // before it.
    EXPECT_LT(waited, 30.3);
    EXPECT_EQ(waiter.successes, 0);
    // The handler's text is a single space; the cause has to be read from the exception.
    EXPECT_EQ(waiter.failureMessage, " ");
    EXPECT_EQ(waiter.failure, timedOut->Exception());
    EXPECT_NE(vx::ExceptionMessage(timedOut->Exception()).find("Coroutine: coroutine lock bailing! due to timeout: "),
              std::string::npos);
    EXPECT_THROW(timedOut->Result(), vx::Exception);
    EXPECT_TRUE(game->Log().Contains("bailing! due to timeout"));

    // A routine queued after the time-out gets the lock as soon as the holder ends.
    Outcome<bool> next;
    Async::Start(&Steps, std::string("next"), next.callbacks, "lock", Coroutine<int, bool>::kWaitForever);
    game->RunFrames(2);
    release = true;
    game->RunFrames(4);
    EXPECT_EQ(holder.successes, 1);
    EXPECT_EQ(next.successes, 1);
    // The holder's last frame depends on how many frames the time-out took, so it is read from the
    // outcome and not written as a fixed number.
    const std::uint32_t holderEnd = holder.endFrame - frame0;
    EXPECT_EQ(trace, (std::vector<std::string>{At("holder begins", 1), At("holder ends", holderEnd),
                                                At("next begins", holderEnd), At("next ends", holderEnd + 2)}))
        << "the timed-out waiter never ran and no longer stands in the queue";
}

TEST_F(CoroutineTest, ARoutineThatMayNotWaitFailsWhenItsLockIsTaken) {
    bool release = false;
    Outcome<bool> holder;
    Async::Start(&HoldUntil, &release, holder.callbacks, "lock");
    game->RunFrame();
    Outcome<bool> busy;
    // A limit of 0 leaves no time in the queue: the lock is already held since the frame before,
    // so the routine fails without running its body.
    auto refused = Async::Start(&Steps, std::string("busy"), busy.callbacks, "lock", 0.0f);
    game->RunFrame();
    EXPECT_EQ(busy.failures, 1);
    EXPECT_EQ(busy.failure, refused->Exception());
    EXPECT_NE(vx::ExceptionMessage(busy.failure).find("lock busy"), std::string::npos);
    release = true;
    game->RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{At("holder begins", 1), At("holder ends", 3)})) << "busy never ran";
    EXPECT_EQ(holder.successes, 1);
}

TEST_F(CoroutineTest, ANestedSequenceThatThrowsFailsTheOuterRoutineAtItsYield) {
    Outcome<bool> uncaught;
    Async::Start(&YieldsThrowingNested, false, uncaught.callbacks);
    Outcome<bool> caught;
    Async::Start(&YieldsThrowingNested, true, caught.callbacks);
    game->RunFrames(6);

    EXPECT_EQ(uncaught.successes, 0);
    ASSERT_EQ(uncaught.failures, 1);
    EXPECT_EQ(vx::ExceptionMessage(uncaught.failure), "nested failed");
    EXPECT_EQ(caught.successes, 1);
    EXPECT_TRUE(caught.result);
    // The nested sequence begins in frame 1 and throws in frame 2, where the outer body resumes at
    // once. Only the catching routine leaves entries, since the other one ended at its yield.
    EXPECT_EQ(trace, (std::vector<std::string>{At("caught at the yield", 2), At("after the nested sequence", 2)}));
    // The nested routine has no handler of its own: its failure is logged there as well.
    EXPECT_TRUE(game->Log().Contains("Caught Coroutine exception!\nLAST EXCEPTION:\nMessage: nested failed"));
}

TEST_F(CoroutineTest, YieldingARoutineWaitsForItsEndAndAnEndedOneWaitsOneStep) {
    auto running = Async::Start(&Steps, std::string("waited"), std::shared_ptr<Callbacks<bool>>());
    Async::Start(&YieldsRoutine, running, std::shared_ptr<Callbacks<bool>>());
    game->RunFrames(4);
    // The waiting routine resumes in frame 3, the same frame in which the other one ends, with no
    // extra frame between them.
    EXPECT_EQ(trace, (std::vector<std::string>{At("waited begins", 1), At("waited ends", 3), At("resumed", 3)}));

    trace.clear();
    // The yielded routine has ended by now. Four frames are behind, so this one begins in frame 5,
    // yields, and resumes in frame 6.
    Async::Start(&YieldsRoutine, running, std::shared_ptr<Callbacks<bool>>());
    game->RunFrame();
    EXPECT_TRUE(trace.empty());
    game->RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{At("resumed", 6)}));
}

TEST_F(CoroutineTest, AFailureEndsTheRoutineAndResultThrowsTheSameErrorEachTime) {
    Outcome<int> immediate;
    probe->onUpdate = [&] {
        // Started in its own phase and throwing before any yield, so the whole life of this
        // routine falls inside Start.
        Async::Start(&ThrowsAfter, 0, immediate.callbacks);
        EXPECT_EQ(immediate.failures, 1) << "told before Start returns";
    };
    Outcome<int> later;
    auto routine = Async::Start(&ThrowsAfter, 2, later.callbacks);
    game->RunFrames(4);
    EXPECT_EQ(immediate.failures, 1);
    ASSERT_EQ(later.failures, 1);
    EXPECT_EQ(later.successes, 0);
    EXPECT_EQ(later.failureMessage, " ");
    EXPECT_EQ(later.failure, routine->Exception());
    const vx::Exception* first = nullptr;
    const vx::Exception* second = nullptr;
    try {
        routine->Result();
    } catch (const vx::Exception& e) {
        // The pointer is used after the catch block ends; later.failure, an exception_ptr to the
        // stored error, keeps that object alive until then.
        first = &e;
    }
    try {
        routine->Result();
    } catch (const vx::Exception& e) {
        second = &e;
    }
    ASSERT_NE(first, nullptr);
    // Equal addresses mean that both calls threw the one stored exception and not a new one each
    // time.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Message(), "boom");
}

TEST_F(CoroutineTest, ConstructorsNeedAMethodAndAStartMayBeRepeated) {
    EXPECT_THROW((Coroutine<int, bool>(Vexlings::Game::Utils::Coroutines::CoroutineMethod<int, bool>(), nullptr)),
                 vx::ArgumentNullException);
    Outcome<bool> outcome;
    auto routine = std::make_shared<Coroutine<std::string, bool>>(&Steps, outcome.callbacks);
    EXPECT_FALSE(routine->CoroutineHandle().has_value());
    routine->Start("first");
    const auto firstHandle = routine->CoroutineHandle();
    // A second Start does not stop the first run: the trace below has both bodies going side by
    // side, and the handle changes to that of the newer run.
    routine->Start("second");
    EXPECT_NE(routine->CoroutineHandle(), firstHandle);
    game->RunFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{At("first begins", 1), At("second begins", 1), At("first ends", 3),
                                                At("second ends", 3)}));
    EXPECT_EQ(routine->GetCallerMethodDescription(true), "Caller method description is only available in debug mode");
}

TEST_F(CoroutineTest, AnyBoundCallableMayBeTheRoutineMethod) {
    // A capturing lambda: its captures live with the routine object as long as the body runs.
    std::string suffix = "!";
    Outcome<std::string> fromLambda;
    Async::Start(
        [suffix](std::string text, std::shared_ptr<Callbacks<std::string>>) -> StepSequence<std::string> {
            // This wait moves the use of suffix to a later step, after Start has returned and the
            // lambda expression's temporary is gone. Captures belong to the lambda object and not
            // to the coroutine frame, so the routine has to keep its own copy of that object for
            // the next line to work.
            co_yield NextStep{};
            co_yield text + suffix;
        },
        std::string("lambda"), fromLambda.callbacks);
    Outcome<bool> fromDelegate;
    Async::Start(Vexlings::Game::Utils::Coroutines::CoroutineMethod<std::string, bool>(&Steps), std::string("bound"),
                 fromDelegate.callbacks);
    game->RunFrames(5);
    EXPECT_EQ(fromLambda.result, "lambda!");
    EXPECT_EQ(fromDelegate.successes, 1);
}

} // namespace
