/*
 * Runs batches of timed coroutines through one parallel runner on a headless engine and checks how
 * their ends, results and failures are combined. Each batch is made of Work jobs, started through
 * Async with the callbacks of an Outcome, and stepped frame by frame until that Outcome has an end
 * time. The jobs also report to g_ended, a list shared by the whole file that has to be emptied
 * before a new batch is counted.
 */
#include "runtime/routines/ParallelExecution.h"
#include "runtime/routines/Async.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::Coroutines::Async;
using Vexlings::Game::Utils::Coroutines::NextStep;
using Vexlings::Game::Utils::Coroutines::ParallelExecution;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Testing::HeadlessGame;

// Must stay an aggregate with its fields in this order: the case tables fill it by position, so
// {"b", 0.01, "b failed"} leaves failsQuietly false.
struct Job {
    std::string name;
    double seconds = 0.0;     // of real time
    std::string failure = {}; // thrown at the end when not empty
    bool failsQuietly = false; // fails its handler without an exception
};

std::vector<std::string> g_ended;

// The job is taken by value so that the coroutine keeps its own copy between steps. The callbacks
// may be null unless failsQuietly is set.
StepSequence<bool> Work(Job job, std::shared_ptr<Callbacks<bool>> callbacks) {
    // With 0.0 seconds the loop is skipped and the job ends in its first step.
    const double end = Engine::Time::realtimeSinceStartupAsDouble() + job.seconds;
    while (Engine::Time::realtimeSinceStartupAsDouble() < end) co_yield NextStep{};
    // Recorded before the throw, so that a failing job counts as ended too.
    g_ended.push_back(job.name);
    if (!job.failure.empty()) throw vx::InvalidOperationException(job.failure);
    // The routine still yields true afterwards, which lets a test see that the failed handler
    // outweighs the result.
    if (job.failsQuietly) callbacks->OnFailure("quiet", nullptr);
    co_yield true;
}

using Parallel = ParallelExecution<Job, bool>;

// The handlers capture this, so an Outcome must stay where it was built and outlive the run that
// reports to it.
struct Outcome {
    std::shared_ptr<Callbacks<bool>> callbacks = std::make_shared<Callbacks<bool>>();
    int successes = 0;
    bool result = false;
    // Stays null after a failure reported without an exception; Ended() is still true then.
    std::exception_ptr failure;
    double endTime = -1.0;
    Outcome() {
        callbacks->AddSuccessWithResultHandler([this](bool value) {
            ++successes;
            result = value;
            endTime = Engine::Time::realtimeSinceStartupAsDouble();
        });
        callbacks->AddFailureHandler([this](std::string, std::exception_ptr e) {
            failure = e;
            endTime = Engine::Time::realtimeSinceStartupAsDouble();
        });
    }
    bool Ended() const { return endTime >= 0.0; }
};

class ParallelExecutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ended.clear();
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(0.01);
        game->RunFrame();
    }
    // The time is read before the start, so that whatever runs inside the start call counts as
    // elapsed.
    void Start(const vx::ObjectRef<Parallel>& parallel, Outcome& outcome) {
        startTime = Engine::Time::realtimeSinceStartupAsDouble();
        Async::Start(VX_BIND(parallel, &Parallel::Execute), std::any(), outcome.callbacks);
    }
    std::unique_ptr<HeadlessGame> game;
    double startTime = 0.0;
};

TEST_F(ParallelExecutionTest, FailuresAreRaisedTogetherAfterEveryRoutineHasEnded) {
    struct Case {
        const char* name;
        std::vector<Job> jobs;
        std::string failure; // empty: success
        bool aggregate;
        bool result;
    };
    // In "two throw" b fails at 0.01 s and a only at 0.05 s, yet a comes first in the message:
    // failures are listed in the order of adding. The last case has no failure text because a
    // quiet failure ends as a success with the result false.
    const Case cases[] = {
        {"none", {}, "", false, true},
        {"all succeed", {{"a", 0.05}, {"b", 0.02}}, "", false, true},
        {"one throws", {{"a", 0.05}, {"b", 0.01, "b failed"}, {"c", 0.08}}, "b failed", false, false},
        {"two throw",
         {{"a", 0.05, "a failed"}, {"b", 0.01, "b failed"}, {"c", 0.02}},
         "Multiple errors have occurred.\n- a failed\n- b failed",
         true,
         false},
        {"a handler fails without an exception", {{"a", 0.02, "", true}, {"b", 0.03}}, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so SetUp clears the list only for the first of them.
        g_ended.clear();
        auto parallel = vx::MakeObject<Parallel>();
        std::vector<std::shared_ptr<Callbacks<bool>>> own;
        for (const auto& job : c.jobs) {
            own.push_back(std::make_shared<Callbacks<bool>>());
            parallel->Add(&Work, job, own.back());
        }
        Outcome outcome;
        Start(parallel, outcome);
        game->RunUntil([&] { return outcome.Ended(); }, 500);
        ASSERT_TRUE(outcome.Ended());
        EXPECT_EQ(g_ended.size(), c.jobs.size()); // failures stop none of the others
        if (c.failure.empty()) {
            EXPECT_EQ(outcome.successes, 1);
            EXPECT_EQ(outcome.result, c.result);
            continue;
        }
        ASSERT_TRUE(outcome.failure);
        // Each catch also checks the aggregate flag, so a single failure that came wrapped, or two
        // that came unwrapped, would be noticed.
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const vx::AggregateException& e) {
            EXPECT_TRUE(c.aggregate);
            EXPECT_EQ(std::string(e.what()), c.failure);
        } catch (const vx::InvalidOperationException& e) {
            EXPECT_FALSE(c.aggregate);
            EXPECT_EQ(std::string(e.what()), c.failure);
        }
        // The quiet case has already left through the continue above, so the failure text alone
        // tells which handlers must have failed.
        for (std::size_t i = 0; i < c.jobs.size(); ++i)
            EXPECT_EQ(own[i]->HasFailed(), !c.jobs[i].failure.empty()) << c.jobs[i].name;
    }
}

// The end is seen at the first check after the last routine ended: checks every 0.1 s, each wait
// measured from the frame of the previous check.
TEST_F(ParallelExecutionTest, EndIsNoticedAtTheNextPoll) {
    auto parallel = vx::MakeObject<Parallel>(0.1f);
    // The later job ends at 0.25 s, between the checks at about 0.2 s and 0.3 s, so the end shows
    // at 0.3 s.
    parallel->Add(&Work, Job{"a", 0.25}, nullptr);
    parallel->Add(&Work, Job{"b", 0.15}, nullptr);
    Outcome outcome;
    Start(parallel, outcome);
    game->RunUntil([&] { return outcome.Ended(); }, 500);
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.result);
    EXPECT_GE(outcome.endTime - startTime, 0.3 - 1e-6);
    // Each wait can overrun by part of a frame. The margin of 0.06 s covers three of these and
    // still stays below the next check at 0.4 s.
    EXPECT_LT(outcome.endTime - startTime, 0.3 + 0.06);
}

TEST_F(ParallelExecutionTest, AddingIsRefusedWhileRoutinesRun) {
    auto parallel = vx::MakeObject<Parallel>();
    parallel->Add(&Work, Job{"a", 0.1}, nullptr);
    EXPECT_THROW(parallel->Add(nullptr, Job{}, nullptr), vx::ArgumentNullException);
    Outcome outcome;
    Start(parallel, outcome);
    // Three frames of 0.01 s leave the job of 0.1 s still running.
    game->RunFrames(3);
    try {
        parallel->Add(&Work, Job{"late", 0.0}, nullptr);
        ADD_FAILURE() << "accepted while running";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "You cannot add further coroutines while Parallel Execution is in progress.");
    }
    game->RunUntil([&] { return outcome.Ended(); }, 500);
    // The refusal holds only during the run: once it has ended, the same object takes routines
    // again.
    EXPECT_NO_THROW(parallel->Add(&Work, Job{"after", 0.0}, nullptr));
}

} // namespace
