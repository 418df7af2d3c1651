/*
 * Checks three ways of spacing work out in time: a counter of calls, a timer on the engine's
 * clock, and a schedule of actions at physics frames. The counter needs no game and is simply
 * called in a loop. The timer tests step a headless game in frames of 0.1 s. The schedule tests
 * load an empty battle scene and register a Stepper in its physics world, through which a test
 * runs its own code inside a physics update. Execute has to be called from there again and again,
 * since it is what runs the due actions.
 */
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/ScheduledActivities.h"
#include "runtime/TimeBasedPeriodicOperation.h"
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::IProcessedInPhysicWorldUpdate;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::FixedStepPeriodicOperation;
using Vexlings::Game::Utils::MatchLogger;
using Vexlings::Game::Utils::ScheduledActivities;
using Vexlings::Game::Utils::TimeBasedPeriodicOperation;
using Vexlings::Testing::HeadlessGame;
using TimeMode = TimeBasedPeriodicOperation::TimeMode;

// The calls (1-based) that fire among the first `calls`.
std::vector<int> Firings(FixedStepPeriodicOperation operation, int calls) {
    // The operation is taken by value, so the counter of the caller's object stays where it was
    // and const cases can be run.
    std::vector<int> fired;
    for (int call = 1; call <= calls; ++call)
        if (operation.IsTimeToExecute()) fired.push_back(call);
    return fired;
}

TEST(FixedStepPeriodicOperationTest, FiresOnEveryPeriodPlusOneCall) {
    struct Case {
        const char* name;
        FixedStepPeriodicOperation operation;
        std::vector<int> fired; // within the first 12 calls
    };
    // With period 3 three calls pass quietly and the fourth fires. A start value equal to the
    // period skips the first wait, so period 4 fires on call 1 and then every fifth call. 0.1 s is
    // 4 steps of 0.025 s and behaves the same.
    const Case cases[] = {
        {"period 3", FixedStepPeriodicOperation(3), {4, 8, 12}},
        {"started at its period", FixedStepPeriodicOperation(4, 4), {1, 6, 11}},
        {"from 0.1 s started at 0.1 s", FixedStepPeriodicOperation::FromSeconds(0.1f, 0.1f), {1, 6, 11}},
        {"period 0", FixedStepPeriodicOperation(0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"negative period", FixedStepPeriodicOperation(-2), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) EXPECT_EQ(Firings(c.operation, 12), c.fired) << c.name;

    const auto halfSecond = FixedStepPeriodicOperation::FromSeconds(0.5f);
    EXPECT_EQ(halfSecond.Period, 20);
    EXPECT_EQ(Firings(halfSecond, 42), (std::vector<int>{21, 42}));

    // Two of the three quiet calls are used up before the reset. If they still counted, the next
    // firing would come on the second call and not on the fourth.
    FixedStepPeriodicOperation reset(3);
    reset.IsTimeToExecute();
    reset.IsTimeToExecute();
    reset.Reset();
    EXPECT_EQ(reset.CurrentStep(), 0);
    EXPECT_EQ(Firings(reset, 4), (std::vector<int>{4}));
}

class TimeBasedPeriodicOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(0.1);
        game->RunFrame();
    }
    // Runs frames until `seconds` of game time have passed since `from`.
    void RunUntilGameTime(float from, float seconds) {
        // The slack of 1e-4 absorbs the float error of added 0.1 s steps. Without it a target of
        // 0.5 s could be missed by a hair and reached only at 0.6 s.
        game->RunUntil([&] { return Engine::Time::time() >= from + seconds - 1e-4f; }, 1000);
    }
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(TimeBasedPeriodicOperationTest, FiresOncePerPeriodAndCatchesUpAfterAGap) {
    // Read right before the operation is built, so the test and the operation count from the same
    // game time.
    const float start = Engine::Time::time();
    TimeBasedPeriodicOperation operation(1.0f);
    RunUntilGameTime(start, 0.5f);
    EXPECT_FALSE(operation.IsTimeToExecute());
    RunUntilGameTime(start, 3.2f);
    // Due at 1, 2 and 3: one period per firing.
    EXPECT_TRUE(operation.IsTimeToExecute());
    EXPECT_TRUE(operation.IsTimeToExecute());
    EXPECT_TRUE(operation.IsTimeToExecute());
    EXPECT_FALSE(operation.IsTimeToExecute());
    // The firings moved the due time on by whole periods, to 4 s, and not to one period after the
    // late call at 3.2 s. So 3.9 s is too early and 4.1 s is not.
    RunUntilGameTime(start, 3.9f);
    EXPECT_FALSE(operation.IsTimeToExecute());
    RunUntilGameTime(start, 4.1f);
    EXPECT_TRUE(operation.IsTimeToExecute());

    const float resetAt = Engine::Time::time();
    // A reset begins a full new period at the present moment, whatever was left of the old one.
    operation.Reset();
    RunUntilGameTime(resetAt, 0.9f);
    EXPECT_FALSE(operation.IsTimeToExecute());
    RunUntilGameTime(resetAt, 1.05f);
    EXPECT_TRUE(operation.IsTimeToExecute());
}

TEST_F(TimeBasedPeriodicOperationTest, StartValueShiftsTheFirstFiringAndPeriodMustBePositive) {
    const float start = Engine::Time::time();
    // The start value of -1 counts as one second already spent, so the period of 2 s is over 1 s
    // after the start.
    TimeBasedPeriodicOperation early(2.0f, TimeMode::ScaledTime, -1.0f);
    RunUntilGameTime(start, 0.9f);
    EXPECT_FALSE(early.IsTimeToExecute());
    RunUntilGameTime(start, 1.05f);
    EXPECT_TRUE(early.IsTimeToExecute());

    for (const float period : {0.0f, -1.0f}) {
        try {
            TimeBasedPeriodicOperation refused(period);
            ADD_FAILURE() << "accepted " << period;
        } catch (const vx::ArgumentOutOfRangeException& e) {
            EXPECT_NE(std::string(e.what()).find("Period must be positive!"), std::string::npos);
        }
    }
}

// A pause holds game time, so only the real-time operation fires while it lasts.
TEST_F(TimeBasedPeriodicOperationTest, APauseHoldsTheScaledOperationOnly) {
    TimeBasedPeriodicOperation scaled(0.5f, TimeMode::ScaledTime);
    TimeBasedPeriodicOperation unscaled(0.5f, TimeMode::UnscaledTime);
    ExecutionFlow::PauseTimeScale(std::string("test"));
    // Ten frames of 0.1 s would cover the period of 0.5 s twice if game time moved.
    game->RunFrames(10);
    EXPECT_FALSE(scaled.IsTimeToExecute());
    EXPECT_TRUE(unscaled.IsTimeToExecute());
    ExecutionFlow::ResumeTimeScale(std::string("test"));
    game->RunFrames(6);
    EXPECT_TRUE(scaled.IsTimeToExecute());
}

// An entity of the physics world that runs a test's code in each of its updates.
class Stepper final : public Engine::ComponentBase<Stepper>, public IProcessedInPhysicWorldUpdate {
public:
    // May be empty, in which case an update does nothing. A callback that refers to a test's
    // locals must be cleared before they go out of scope.
    std::function<void()> onUpdate;
    int id = 0;
    void InitializeInFixedUpdate(int entityProcessingId) override { id = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return id; }
    // Answers true so that the updates do not hang on the world being awake. A schedule whose
    // world has fallen asleep is then still asked to execute.
    bool ProcessedWhileWorldSleeps() const override { return true; }
    bool UpdateEntity() override {
        if (onUpdate) onUpdate();
        return false;
    }
};

// Provides a battle scene with a match log and a registered stepper. The frame duration equals the
// fixed time step, so game frames and physics frames keep pace.
class ScheduledActivitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        matchLog = MatchLogger::StartMatchLog(5);
        world = PhysicWorld::Singleton();
        stepper = Engine::SceneObject::Create("Stepper")->AddComponent<Stepper>();
        world->RegisterNewEntity(stepper.get());
        game->RunFrame();
    }
    void TearDown() override {
        // Disposed of before the game, so nothing written while the game shuts down lands in this
        // log.
        matchLog->DisposeLogger();
        game.reset();
    }
    // Runs `action` in the stepper's next update, at physics frame `frame` or later.
    void RunAtFrame(int frame, const std::function<void()>& action) {
        // Guards against a second run if another update comes before RunUntil looks at the flag.
        // The callback holds it by reference, which is why onUpdate is emptied before the method
        // returns.
        bool done = false;
        stepper->onUpdate = [&] {
            if (done || PhysicWorld::Time() < frame) return;
            action();
            done = true;
        };
        game->RunUntil([&] { return done; }, 200);
        stepper->onUpdate = nullptr;
    }
    // Lines written inside a battle carry a frame prefix ("22] ..."), so a line is matched by its end.
    bool MatchLogHas(const std::string& text) const {
        const auto lines = matchLog->PendingLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line == text || line.ends_with("] " + text);
        });
    }

    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<MatchLogger> matchLog;
    // Borrowed from PhysicWorld::Singleton and looked up anew by each SetUp; not to be used once
    // TearDown has reset the game.
    PhysicWorld* world = nullptr;
    vx::ObjectRef<Stepper> stepper;
};

// Due actions run newest first, counted from the start frame; the schedule keeps the world awake
// until the next pending action and ends not started.
TEST_F(ScheduledActivitiesTest, RunsActionsAtTheirFramesAndKeepsTheWorldAwake) {
    ScheduledActivities schedule;
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        // The name is copied into the action because the parameter is gone when the action runs.
        // The frame is read at that later moment too.
        return ScheduledActivities::Action([&ran, name] { ran.push_back(name + "@" + std::to_string(PhysicWorld::Time())); });
    };
    schedule.AddAction(5, record("a"));
    schedule.AddAction(5, record("b"));
    schedule.AddAction(10, record("c"));
    EXPECT_EQ(schedule.HighestDelay, 10);

    const int start = 15; // the world alone would stay awake until frame 20
    RunAtFrame(start, [&] { schedule.Start(); });
    EXPECT_TRUE(schedule.Started());
    // The nearest actions are due at 15 + 5 = 20 and the request reaches two frames further, to
    // 22. After they have run, the action due at 25 leads to the request for 27.
    EXPECT_TRUE(MatchLogHas("PhysicsWorld EnsureAwake until frame #22. Responsible: scheduled activities"));

    stepper->onUpdate = [&] { schedule.Execute(); };
    game->RunUntil([&] { return !schedule.Started(); }, 100);
    stepper->onUpdate = nullptr;
    // Both a and b are due at frame 20, with b ahead as the later addition; c follows at 15 + 10 =
    // 25.
    EXPECT_EQ(ran, (std::vector<std::string>{"b@20", "a@20", "c@25"}));
    EXPECT_TRUE(MatchLogHas("PhysicsWorld EnsureAwake until frame #27. Responsible: scheduled activities"));
    EXPECT_TRUE(world->IsWorldAwake());
}

// Without the keep-awake request the world falls asleep at frame 22 and the clock of the schedule
// stops before its action is due.
TEST_F(ScheduledActivitiesTest, OnlyTheKeepAwakeRequestLetsALongDelayCome) {
    for (const bool keepAwake : {true, false}) {
        SCOPED_TRACE(keepAwake);
        // Each pass needs a new world whose clock starts over. The calls stay paired: this one
        // closes what the last SetUp opened, and the framework's own TearDown closes the final
        // one.
        TearDown();
        SetUp();
        ScheduledActivities schedule;
        schedule.KeepPhysicsAwakeUntilFinished = keepAwake;
        int ranAt = -1;
        schedule.AddAction(40, ScheduledActivities::Action([&] { ranAt = PhysicWorld::Time(); }));
        RunAtFrame(1, [&] { schedule.Start(); });
        stepper->onUpdate = [&] { schedule.Execute(); };
        game->RunFrames(80);
        stepper->onUpdate = nullptr;
        // The action is due at 1 + 40 = 41. The 80 frames run above reach well past that, so 44
        // and 22 are where the clock came to rest.
        EXPECT_EQ(ranAt, keepAwake ? 41 : -1);
        EXPECT_EQ(PhysicWorld::Time(), keepAwake ? 44 : 22);
    }
}

TEST_F(ScheduledActivitiesTest, LateAdditionsEmptyStartsAndFailures) {
    ScheduledActivities schedule;
    std::vector<std::string> ran;
    schedule.AddAction(30, ScheduledActivities::Action([&] { ran.push_back("far"); }));
    RunAtFrame(2, [&] { schedule.Start(); });
    // A second start is answered with a log entry and not with an exception.
    RunAtFrame(2, [&] { schedule.Start(); });
    EXPECT_TRUE(game->Log().Contains("Scheduled activity is already started!"));

    // Added at frame 10 with a delay of 3 from the start frame 2: already due.
    RunAtFrame(10, [&] {
        schedule.AddAction(3, ScheduledActivities::Action([&] { throw vx::InvalidOperationException("late failed"); }));
        schedule.AddAction(3, ScheduledActivities::Action([&] { ran.push_back("late@" + std::to_string(PhysicWorld::Time())); }));
        schedule.Execute();
    });
    // The recording action was added last and so runs first. The failure of the other is logged
    // and does not end the schedule, which still waits for "far" at 2 + 30 = 32.
    EXPECT_EQ(ran, (std::vector<std::string>{"late@10"}));
    EXPECT_TRUE(game->Log().Contains("late failed"));
    EXPECT_TRUE(schedule.Started());
    // An empty action is refused when it is added, not when it falls due.
    EXPECT_THROW(schedule.AddAction(1, ScheduledActivities::Action()), vx::ArgumentNullException);

    ScheduledActivities empty;
    const auto linesBefore = matchLog->PendingLines().size();
    RunAtFrame(12, [&] { empty.Start(); });
    EXPECT_TRUE(empty.Started());
    // With no action pending there is nothing to keep the world awake for, so no request is
    // logged; the first Execute then ends the schedule.
    EXPECT_EQ(matchLog->PendingLines().size(), linesBefore);
    RunAtFrame(13, [&] { empty.Execute(); });
    EXPECT_FALSE(empty.Started());
}

} // namespace
