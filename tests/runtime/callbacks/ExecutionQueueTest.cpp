#include "runtime/callbacks/CallbacksExecutionQueue.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::CallbacksExecutionQueue;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::Coroutines::EmptyArgument;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Testing::HeadlessGame;

constexpr double kFrame = 0.002;

struct StepRun {
    std::string name;
    float time;
};

class ExecutionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        held.reset();
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(kFrame);
        for (const char* name : {"MainMenu", "Arena"}) Engine::SceneManager::RegisterScene(name, [](Engine::Scene) {});
        ChangeScene("MainMenu");
        queue = std::make_unique<CallbacksExecutionQueue>(Scene::MainMenu);
    }
    void TearDown() override {
        queue.reset();
        game.reset();
    }
    void ChangeScene(const char* name) {
        Engine::SceneManager::LoadScene(name);
        game->RunFrame();
        ASSERT_EQ(ToString(ExecutionFlow::ActiveScene()), name);
    }

    // A step that finishes within its call.
    CallbacksExecutionQueue::EnqueuableMethod Step(const std::string& name) {
        return [this, name](std::shared_ptr<Callbacks<>>) { runs.push_back({name, Engine::Time::time()}); };
    }
    // A step whose handler completes only when the test says so.
    CallbacksExecutionQueue::EnqueuableMethod HeldStep(const std::string& name) {
        return [this, name](std::shared_ptr<Callbacks<>> callbacks) {
            runs.push_back({name, Engine::Time::time()});
            callbacks->OnStart();
            held = callbacks;
        };
    }
    float Release() {
        held->OnSuccess();
        held.reset();
        return Engine::Time::time();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : runs) names.push_back(r.name);
        return names;
    }

    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<CallbacksExecutionQueue> queue;
    std::vector<StepRun> runs;
    std::shared_ptr<Callbacks<>> held;
};

// A step waits for the one before it to complete, then runs 0.01 s of unscaled time later; steps
// that finish within their call run at once, one after the other.
TEST_F(ExecutionQueueTest, StepsRunOneAfterAnotherSpacedFromTheirPredecessorsCompletion) {
    queue->StartAfterPrevious(Step("quick 1"));
    queue->StartAfterPrevious(Step("quick 2"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"quick 1", "quick 2"}));

    queue->StartAfterPrevious(HeldStep("held"));
    queue->StartAfterPrevious(Step("after held"));
    game->RunFrames(50);
    EXPECT_EQ(runs.size(), 3u);
    const float released = Release();
    game->RunFrames(20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_GE(runs[3].time - released, 0.01f - 1e-5f);
    EXPECT_LT(runs[3].time - released, 0.01f + 2 * kFrame);
}

// A step queued while the first runs within its call waits for its completion.
TEST_F(ExecutionQueueTest, AStepQueuedDuringAStepRunsAfterIt) {
    queue->StartAfterPrevious([this](std::shared_ptr<Callbacks<>>) {
        runs.push_back({"outer", Engine::Time::time()});
        queue->StartAfterPrevious(Step("inner"));
        runs.push_back({"outer ends", Engine::Time::time()});
    });
    EXPECT_EQ(Names(), (std::vector<std::string>{"outer", "outer ends"}));
    game->RunFrames(10);
    ASSERT_EQ(Names(), (std::vector<std::string>{"outer", "outer ends", "inner"}));
    EXPECT_GE(runs[2].time - runs[0].time, 0.01f - 1e-5f);
}

// After an abort, or once the queue's scene is left, the steps behind a running one never run and
// the queue stays blocked; on an idle queue an abort does not keep a new step from running.
TEST_F(ExecutionQueueTest, AbortAndSceneChangesSkipTheWaitingSteps) {
    struct Case {
        const char* name;
        bool sceneChange;
    };
    for (const Case c : {Case{"abort", false}, Case{"scene change", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        queue->StartAfterPrevious(HeldStep("held"));
        queue->StartAfterPrevious(Step("skipped"));
        if (c.sceneChange) {
            ChangeScene("Arena");
            queue->StartAfterPrevious(Step("ignored in another scene"));
        } else {
            queue->Abort();
        }
        Release();
        game->RunFrames(20);
        if (c.sceneChange) ChangeScene("MainMenu");
        queue->StartAfterPrevious(Step("blocked"));
        game->RunFrames(20);
        EXPECT_EQ(Names(), (std::vector<std::string>{"held"}));
    }

    TearDown();
    SetUp();
    queue->Abort();
    queue->StartAfterPrevious(Step("idle"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"idle"}));
}

TEST_F(ExecutionQueueTest, AStepQueuedInAnotherSceneIsIgnored) {
    ChangeScene("Arena");
    queue->StartAfterPrevious(Step("ignored"));
    queue->ExecuteAfterLastCallbacksCurrentlyInQueue([this] { runs.push_back({"action", 0.0f}); });
    ChangeScene("MainMenu");
    queue->StartAfterPrevious(Step("runs"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"runs"}));
}

// The action runs 0.01 s after the step pending at the call completes; later steps do not wait for it.
TEST_F(ExecutionQueueTest, AnActionAfterThePendingStepDoesNotHoldLaterSteps) {
    queue->ExecuteAfterLastCallbacksCurrentlyInQueue([this] { runs.push_back({"idle action", 0.0f}); });
    EXPECT_EQ(Names(), (std::vector<std::string>{"idle action"}));
    runs.clear();

    queue->StartAfterPrevious(HeldStep("first"));
    queue->ExecuteAfterLastCallbacksCurrentlyInQueue([this] { runs.push_back({"action", Engine::Time::time()}); });
    queue->StartAfterPrevious(HeldStep("second"));
    const float released = Release();
    game->RunFrames(20);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_GE(runs[1].time - released, 0.01f - 1e-5f);
    EXPECT_LT(runs[1].time - released, 0.01f + 2 * kFrame);
    EXPECT_EQ(runs[2].name, "second");
    EXPECT_NE(held, nullptr); // the second step is still running
}

StepSequence<EmptyArgument> TwoFrames(EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) {
    co_yield NextStep{};
    co_yield NextStep{};
}

// A routine step completes when the routine ends.
TEST_F(ExecutionQueueTest, ARoutineStepCompletesWhenTheRoutineEnds) {
    queue->StartAfterPrevious(CallbacksExecutionQueue::RoutineStep(&TwoFrames));
    queue->StartAfterPrevious(Step("after routine"));
    EXPECT_TRUE(runs.empty());
    game->RunFrames(2);
    EXPECT_TRUE(runs.empty());
    game->RunFrames(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"after routine"}));
}

} // namespace
