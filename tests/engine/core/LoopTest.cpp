/*
 * Checks how a frame is divided: how many fixed steps it takes, the order of its phases and what
 * the time values read in each. The driver sets the length of a frame, and components, a
 * simulation and callbacks add their names to a shared trace or count steps. Time left over from a
 * frame is carried into the next, so expected counts come from the total game time divided by the
 * 0.025 s step. Tests that read the trace clear it first, since it outlives them.
 */
#include "engine/core/Loop.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/IFixedStepSimulation.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <thread>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_trace;

struct StepCounter : Engine::ComponentBase<StepCounter> {
    int steps = 0;
    float lastFixedDelta = 0.0f;
    double lastFixedTime = 0.0;
    void FixedUpdate() override {
        ++steps;
        // Read inside the step, where the time values describe the step and not the frame. The
        // test compares them after the frame, when they have changed back.
        lastFixedDelta = Engine::Time::deltaTime();
        lastFixedTime = Engine::Time::timeAsDouble();
        g_trace.push_back("FixedUpdate");
    }
    void Update() override { g_trace.push_back("Update"); }
    void LateUpdate() override { g_trace.push_back("LateUpdate"); }
};

struct TracingSimulation : Engine::IFixedStepSimulation {
    float lastDt = 0.0f;
    void Simulate(float dt) override {
        lastDt = dt;
        g_trace.push_back("Simulate");
    }
    void DeliverReports() override { g_trace.push_back("Reports"); }
};

struct StepCase {
    double frameDuration;
    float timeScale;
    int frames;
    int expectedSteps;
};

TEST(LoopTest, FixedStepsFollowScaledTime) {
    const StepCase cases[] = {
        {0.025, 1.0f, 100, 100},    // one step a frame, exactly, for a long run
        {1.0 / 30.0, 1.0f, 30, 40}, // 1 s of 40 Hz steps
        {0.01, 1.0f, 10, 4},        // 0.1 s
        {0.05, 1.0f, 4, 8},         // two steps a frame
        {0.025, 2.0f, 10, 20},      // double speed
        {0.025, 0.5f, 10, 5},       // half speed
        {0.025, 0.0f, 20, 0},       // paused: no steps at all
    };
    for (const auto& c : cases) {
        // A new driver for each case starts time from zero and drops the scale and leftover time
        // of the case before.
        Engine::HeadlessDriver driver;
        driver.SetFrameDuration(c.frameDuration);
        // The scale stretches the time that is divided into steps, not the step: at 2.0, ten
        // frames of 0.025 s give 0.5 s of game time and 20 steps.
        Engine::Time::SetTimeScale(c.timeScale);
        auto counter = Engine::SceneObject::Create("Counter")->AddComponent<StepCounter>();
        driver.RunFrames(c.frames);
        EXPECT_EQ(counter->steps, c.expectedSteps) << "frame " << c.frameDuration << " scale " << c.timeScale;
    }
}

TEST(LoopTest, LongFrameIsCappedByMaximumDeltaTime) {
    Engine::HeadlessDriver driver;
    auto counter = Engine::SceneObject::Create("Counter")->AddComponent<StepCounter>();
    driver.SetFrameDuration(2.0);
    driver.RunFrame();
    // 0.3333 s of game time: 13 steps of 0.025 s, not 80.
    EXPECT_EQ(counter->steps, 13);
    EXPECT_NEAR(Engine::Time::deltaTime(), 0.3333333f, 1e-6f);
    // The cap applies to game time alone; the unscaled value keeps the full frame.
    EXPECT_NEAR(Engine::Time::unscaledDeltaTime(), 2.0f, 1e-6f);
    // The 13 steps used 0.325 s of 0.3333 s. The rest and the new 0.1 s make 0.1083 s, enough for
    // four more steps.
    Engine::Time::SetMaximumDeltaTime(0.1f);
    driver.RunFrame();
    EXPECT_EQ(counter->steps, 13 + 4); // the 0.0083 s left over plus 0.1 s
}

TEST(LoopTest, FixedStepSeesFixedTimeAndSimulationRunsAfterFixedUpdate) {
    g_trace.clear();
    Engine::HeadlessDriver driver;
    TracingSimulation simulation;
    // Registered by plain pointer, so it has to be removed again before the local simulation goes
    // out of scope.
    Engine::Loop::AddFixedStepSimulation(&simulation);
    auto token = Engine::Loop::animationAdvance.Add([] { g_trace.push_back("Animation"); });
    auto counter = Engine::SceneObject::Create("Counter")->AddComponent<StepCounter>();
    // Long enough for one step, with 0.005 s left over.
    driver.SetFrameDuration(0.03);
    driver.RunFrame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"FixedUpdate", "Simulate", "Reports", "Update", "Animation", "LateUpdate"}));
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.025f);
    EXPECT_DOUBLE_EQ(counter->lastFixedTime, 0.025);
    EXPECT_FLOAT_EQ(simulation.lastDt, 0.025f);
    EXPECT_NEAR(Engine::Time::time(), 0.03f, 1e-6f); // outside the step: frame time
    EXPECT_EQ(Engine::Time::frameCount(), 1);
    EXPECT_EQ(Engine::Time::fixedStepCount(), 1);
    driver.SetFrameDuration(0.1);
    driver.RunFrame();
    // 0.13 s divided by 0.025 s is 5.2, so four steps join the first.
    EXPECT_EQ(Engine::Time::fixedStepCount(), 5); // 0.13 s of game time so far
    Engine::Loop::animationAdvance.Remove(token);
    Engine::Loop::RemoveFixedStepSimulation(&simulation);
}

TEST(LoopTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    Engine::HeadlessDriver driver;
    driver.SetFrameDuration(0.1);
    driver.RunFrames(2);
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(3);
    // Only the two frames before the pause count: 2 x 0.1 s. The unscaled time has all five, 0.5
    // s.
    EXPECT_NEAR(Engine::Time::time(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Engine::Time::unscaledTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 0.5f, 1e-5f);
    EXPECT_THROW(Engine::Time::SetTimeScale(-1.0f), vx::ArgumentOutOfRangeException);
}

TEST(LoopTest, SmoothDeltaTimeFollowsFrameDuration) {
    Engine::HeadlessDriver driver;
    driver.SetFrameDuration(0.02);
    driver.RunFrames(5);
    // One longer frame after five equal ones must move the smoothed value towards 0.04 without
    // reaching it.
    driver.SetFrameDuration(0.04);
    driver.RunFrame();
    float smooth = Engine::Time::smoothDeltaTime();
    EXPECT_GT(smooth, 0.02f);
    EXPECT_LT(smooth, 0.04f);
}

TEST(LoopTest, DispatcherRunsBeforeUpdateOnTheMainThread) {
    g_trace.clear();
    Engine::HeadlessDriver driver;
    // Shorter than a fixed step, which keeps FixedUpdate out of the trace.
    driver.SetFrameDuration(0.01);
    Engine::SceneObject::Create("Counter")->AddComponent<StepCounter>();
    bool onMain = false;
    std::thread worker([&] {
        Engine::MainThreadDispatcher::Enqueue([&] {
            onMain = Engine::MainThreadDispatcher::IsMainThread();
            g_trace.push_back("Dispatched");
        });
        EXPECT_FALSE(Engine::MainThreadDispatcher::IsMainThread());
    });
    // Joining first makes sure the work is queued before the trace is read and the frame runs.
    worker.join();
    EXPECT_TRUE(g_trace.empty()); // nothing runs before the frame
    driver.RunFrame();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Dispatched", "Update", "LateUpdate"}));
}

} // namespace
