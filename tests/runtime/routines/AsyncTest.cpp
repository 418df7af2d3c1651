/*
 * Checks delayed calls, condition waits and routines started through Async by driving the
 * fixture's game one frame at a time. Callbacks set local flags, which the tests compare after a
 * counted number of frames, so the locals must outlive those frames. Code that has to run inside a
 * given loop phase is handed to the probe component, while Launcher shows a component starting a
 * routine of its own. A frame lasts one fixed step, so a delay turns into an exact frame count.
 * Failures are read from the fixture's shownErrors list and from the game log.
 */
#include "runtime/routines/Async.h"
#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "tests/support/ShownErrorsTest.h"

#include "base/errors/Exception.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Coroutines::Async;
using Vexlings::Game::Utils::Coroutines::EmptyArgument;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using TimeMode = Async::AsyncTimeMode;

// Runs an action once in the next run of a loop phase.
class PhaseProbe final : public Engine::ComponentBase<PhaseProbe> {
public:
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override { RunOnce(onUpdate); }
    void LateUpdate() override { RunOnce(onLateUpdate); }

private:
    // The slot is emptied before the action is called, so an action runs in one frame only and may
    // store a follow-up in the same slot without losing it.
    static void RunOnce(std::function<void()>& action) {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// A component that starts a routine on its first frame update and keeps what it hears.
class Launcher final : public Engine::ComponentBase<Launcher> {
public:
    std::optional<bool> result;
    bool succeededOnMainThread = false;
    std::string stage;
    vx::ObjectRef<Engine::AsyncOperation> operation = vx::MakeObject<Engine::AsyncOperation>();

    void Update() override {
        if (_started) return;
        // Set before Start, because a routine started in the frame update may take its first step
        // before Start returns.
        _started = true;
        auto callbacks = std::make_shared<Callbacks<bool>>([this](bool value) {
            result = value;
            succeededOnMainThread = ExecutionFlow::IsOnMainThreadNow();
        });
        Async::Start(&Launcher::Load, vx::ObjectRef<Launcher>(this), callbacks);
    }

private:
    static StepSequence<bool> Inner(int steps, std::shared_ptr<Callbacks<bool>>) {
        for (int i = 0; i < steps; ++i) co_yield NextStep{};
    }

    // The owner is reached through a reference that tells whether it is still there.
    static StepSequence<bool> Load(vx::ObjectRef<Launcher> owner, std::shared_ptr<Callbacks<bool>>) {
        auto inner = Async::Start(&Launcher::Inner, 3);
        co_yield inner;
        if (!owner.alive()) co_return;
        owner->stage = "inner done";
        // The worker's lambdas capture this copy of the reference, so they do not reach through
        // the owner from another thread.
        auto operation = owner->operation;
        // A worker finishes the operation; its completion is handed to the main thread.
        Engine::ThreadPool::Shared().QueueUserWorkItem(
            [operation] { Engine::MainThreadDispatcher::Enqueue([operation] { operation->Complete(); }); });
        co_yield operation;
        if (!owner.alive()) co_return;
        owner->stage = "operation done";
        co_yield true;
    }

    bool _started = false;
};

StepSequence<int> Throws(int, std::shared_ptr<Callbacks<int>>) {
    // The wait moves the throw to the second step: started outside a loop phase, the routine
    // begins in frame 1 and fails in frame 2.
    co_yield NextStep{};
    throw vx::InvalidOperationException("routine failed");
}

class AsyncTest : public Vexlings::Testing::ShownErrorsTest {
protected:
    void SetUp() override {
        ShownErrorsTest::SetUp();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        probe = Engine::SceneObject::Create("Probe")->AddComponent<PhaseProbe>();
    }
    void TearDown() override {
        probe.reset();
        ShownErrorsTest::TearDown();
    }
    // Runs frames until `ran` is set; the number of frames run, or -1.
    int FramesUntil(const bool& ran, int maxFrames) {
        // The flag is tested before each frame, so the result is 0 when it is already set and 4
        // when the fourth frame sets it. It is passed by reference because callbacks change it
        // while RunFrame is running.
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (ran) return frames;
            game->RunFrame();
        }
        return -1;
    }

    vx::ObjectRef<PhaseProbe> probe;
};

TEST_F(AsyncTest, AZeroDelayRunsAtOnceOnlyInTheNamedPhase) {
    bool inUpdate = false;
    bool inLate = false;
    ExecutionCycle lateRanIn = ExecutionCycle::Unknown;
    // The frame update is the phase Call uses when none is named, so here a zero delay needs no
    // queue and the action runs inside Call.
    probe->onUpdate = [&] {
        Async::Call(0.0f, [&] { inUpdate = true; });
        EXPECT_TRUE(inUpdate) << "ran before Call returned";
    };
    // From the late update the same call is outside its phase. It waits for the next frame update,
    // so the first RunFrame leaves inLate false and the second sets it.
    probe->onLateUpdate = [&] {
        Async::Call(0.0f, [&] {
            inLate = true;
            lateRanIn = ExecutionFlow::CurrentCycle();
        });
        EXPECT_FALSE(inLate);
    };
    game->RunFrame();
    EXPECT_TRUE(inUpdate);
    EXPECT_FALSE(inLate);
    game->RunFrame();
    EXPECT_TRUE(inLate);
    EXPECT_EQ(lateRanIn, ExecutionCycle::Update);
    EXPECT_THROW(Async::Call(0.0f, Async::Action()), vx::ArgumentNullException);
}

TEST_F(AsyncTest, DelaysCountGameTimeOrFixedStepsConvertedWithTheScaleOfTheCall) {
    struct Case {
        const char* name;
        TimeMode mode;
        float delay;
        float timeScale;
        int frames; // -1: never
    };
    // One frame is one fixed step of game time at scale 1, two at scale 2.
    const Case cases[] = {
        {"game seconds", TimeMode::ScaledTime, 0.09f, 1.0f, 4},
        {"real seconds at scale 2 become twice the game time", TimeMode::UnscaledTime, 0.49f, 2.0f, 20},
        {"seconds as fixed steps", TimeMode::ScaledFrames, 0.1f, 1.0f, 4},
        {"less than a fixed step runs at the next frame update", TimeMode::ScaledFrames, 0.01f, 1.0f, 1},
        {"real seconds at scale 2 as fixed steps", TimeMode::UnscaledFrames, 0.5f, 2.0f, 20},
        {"an unknown mode drops the call", static_cast<TimeMode>(7), 0.1f, 1.0f, -1},
    };
    // The counts fit a fixed step of 0.025 s. 0.09 s is 3.6 steps, so the fourth frame runs it;
    // 0.49 s at scale 2 is 0.98 s of game time, or 19.6 frames of 0.05 s, so the twentieth does;
    // 0.1 s is exactly 4 steps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale has to be in place before Call, which converts a delay in real seconds with
        // the scale it finds at that moment.
        ExecutionFlow::SetTimeScale(c.timeScale);
        bool ran = false;
        Async::Call(c.delay, [&] { ran = true; }, c.mode);
        // Sixty frames are far more than the longest case needs, so the -1 of the last case means
        // a dropped call and not a late one.
        EXPECT_EQ(FramesUntil(ran, 60), c.frames);
        ExecutionFlow::SetTimeScale(1.0f);
        game->RunFrames(2);
    }
}

TEST_F(AsyncTest, APauseOfGameTimeHoldsEveryDelay) {
    ExecutionFlow::PauseTimeScale(std::string("test"));
    bool scaled = false;
    bool unscaled = false;
    bool frames = false;
    Async::Call(0.09f, [&] { scaled = true; }, TimeMode::ScaledTime);
    Async::Call(0.09f, [&] { unscaled = true; });
    Async::Call(0.1f, [&] { frames = true; }, TimeMode::ScaledFrames);
    game->RunFrames(30);
    EXPECT_FALSE(scaled || unscaled || frames);
    ExecutionFlow::ResumeTimeScale(std::string("test"));
    // The delay still takes its full 4 frames, as 0.09 s does in the test above, so none of the
    // thirty paused frames was counted.
    EXPECT_EQ(FramesUntil(scaled, 10), 4);
    EXPECT_TRUE(unscaled);
    EXPECT_TRUE(frames);
}

TEST_F(AsyncTest, AZeroDelayCallFromAWorkerIsQueuedForTheMainThread) {
    for (const bool ensureMainThread : {false, true}) {
        SCOPED_TRACE(ensureMainThread ? "main thread ensured" : "main thread not ensured");
        bool ran = false;
        bool ranOnWorker = false;
        bool ranOnMain = false;
        probe->onUpdate = [&] {
            // The main thread stays in the frame-update phase while the worker calls.
            std::thread worker([&] {
                Async::Call(0.0f, [&] {
                    ran = true;
                    ranOnMain = ExecutionFlow::IsOnMainThreadNow();
                }, TimeMode::ScaledTime, ExecutionCycle::Update, ensureMainThread);
                // Read on the worker right after Call, so true would mean that the action had run
                // inside the call, on the wrong thread.
                ranOnWorker = ran;
            });
            // The join makes the worker's writes visible to the checks below and ends its use of
            // the captured locals.
            worker.join();
        };
        game->RunFrame();
        EXPECT_FALSE(ranOnWorker);
        EXPECT_FALSE(ran);
        game->RunFrame();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(ranOnMain);
    }
}

TEST_F(AsyncTest, CallWithAParameterPassesTheValueOfTheMomentOfTheCall) {
    int value = 1;
    int received = 0;
    Async::Call<int>(0.0f, [&](int v) { received = v; }, TimeMode::ScaledTime, value);
    // The change falls between the call and the frame that runs the action; received would be 2 if
    // the parameter were read late.
    value = 2;
    game->RunFrame();
    EXPECT_EQ(received, 1);
}

TEST_F(AsyncTest, WaitForConditionRunsTheActionOnceTheConditionHolds) {
    bool immediate = false;
    probe->onUpdate = [&] {
        Async::WaitForConditionToBeSatisfied([] { return true; }, [&] { immediate = true; });
        EXPECT_TRUE(immediate) << "a condition already true in the frame update runs the action at once";
    };
    game->RunFrame();
    EXPECT_TRUE(immediate);

    int tests = 0;
    bool later = false;
    // The counter makes the condition true on its third test. A test made already inside the call
    // would end the wait after two frames.
    Async::WaitForConditionToBeSatisfied([&] { return ++tests == 3; }, [&] { later = true; });
    EXPECT_EQ(FramesUntil(later, 10), 3) << "tested once per frame update";

    bool afterFailure = false;
    // A condition that throws is not taken as met: the action is dropped and the generic error
    // message is shown instead.
    Async::WaitForConditionToBeSatisfied([]() -> bool { throw vx::InvalidOperationException("condition"); },
                                         [&] { afterFailure = true; });
    game->RunFrames(3);
    EXPECT_FALSE(afterFailure);
    EXPECT_EQ(shownErrors, (std::vector<std::string>{Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE()}));
}

TEST_F(AsyncTest, AComponentsRoutineWaitsForARoutineAndAnEngineOperationAndSucceedsOnTheMainThread) {
    auto launcher = Engine::SceneObject::Create("Launcher")->AddComponent<Launcher>();
    ASSERT_TRUE(game->RunUntil([&] { return launcher->stage == "inner done"; }, 20));
    // At this stage the routine still has the operation to wait for and has not yielded true, so
    // there can be no result.
    EXPECT_FALSE(launcher->result.has_value());
    // The worker's hand-over has been queued once the pool is idle; the next frame takes it.
    Engine::ThreadPool::Shared().WaitIdle();
    ASSERT_TRUE(game->RunUntil([&] { return launcher->result.has_value(); }, 5));
    EXPECT_TRUE(*launcher->result);
    EXPECT_TRUE(launcher->succeededOnMainThread);
    EXPECT_EQ(launcher->stage, "operation done");
    EXPECT_TRUE(launcher->operation->isDone());
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(AsyncTest, AFailureReachesTheDefaultErrorDisplayUnlessATypedHandlerIsMissing) {
    struct Case {
        const char* name;
        std::function<void()> start;
        bool displayed;
    };
    const Case cases[] = {
        {"no handler given", [] { Async::Start(&Throws, 0); }, true},
        {"a plain handler without a failure action",
         [] { Async::Start(&Throws, 0, std::make_shared<Callbacks<>>([] {})); }, true},
        {"a missing typed handler", [] { Async::Start(&Throws, 0, std::shared_ptr<Callbacks<int>>()); }, false},
    };
    // The first two cases fall back to the error display, having no handler or one with only a
    // success action. An empty pointer to a typed handler is different: the failure goes to the
    // log and nothing is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownErrors.clear();
        game->Log().Clear();
        // The help advisor's error hint of the case before stays on screen until closed.
        Vexlings::Game::Battlefield::GUI::Riruva::HideLastError();
        c.start();
        game->RunFrames(3);
        if (c.displayed)
            EXPECT_EQ(shownErrors,
                      (std::vector<std::string>{Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE()}));
        else
            EXPECT_TRUE(shownErrors.empty());
        EXPECT_EQ(game->Log().Contains("Caught Coroutine exception!\nLAST EXCEPTION:\nMessage: routine failed"),
                  !c.displayed)
            << "only a routine without any handler writes its own log line";
    }
}

} // namespace
