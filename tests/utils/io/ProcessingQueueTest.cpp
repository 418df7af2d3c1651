#include "utils/io/ProcessingQueue.h"

#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::ProcessingQueue;

using Vexlings::Testing::CapturedLogEntry;

class ProcessingQueueTest : public ::testing::Test {
protected:
    Vexlings::Testing::ScopedLogCapture log;
    std::vector<std::string> processed;
};

TEST_F(ProcessingQueueTest, ElementsWaitForTheCurrentOneToBeDeclaredComplete) {
    ProcessingQueue<std::string> queue([this](std::string e) { processed.push_back(e); }, false);
    EXPECT_FALSE(queue.IsCurrentlyProcessingAnElement());
    EXPECT_EQ(queue.ElementBeingProcessed(), "");

    queue.Process("a");
    queue.Process("b");
    EXPECT_EQ(processed, std::vector<std::string>{"a"});
    EXPECT_EQ(queue.ElementBeingProcessed(), "a");

    // Completions that name the wrong element, or come with nothing queued, change nothing.
    queue.ConsiderProcessingComplete("b");
    EXPECT_EQ(queue.ElementBeingProcessed(), "a");
    ASSERT_EQ(log->Messages().size(), 1u);
    EXPECT_EQ(log->Messages()[0],
              "Cannot consider processing of b completed: there's another element being processed (a)");

    queue.ConsiderProcessingComplete("a");
    EXPECT_EQ(processed, (std::vector<std::string>{"a", "b"}));
    queue.ConsiderProcessingComplete("b");
    EXPECT_FALSE(queue.IsCurrentlyProcessingAnElement());
    queue.ConsiderProcessingComplete("c");
    EXPECT_EQ(log->Messages().back(), "Cannot consider processing of c completed: there's no element in the queue");
}

TEST_F(ProcessingQueueTest, AutoProceedCompletesEachElementWhenTheActionReturns) {
    std::vector<int> seen;
    std::unique_ptr<ProcessingQueue<int>> queue;
    // Elements added from inside the action wait for the current one; a long run does not nest.
    queue = std::make_unique<ProcessingQueue<int>>(
        [&](int e) {
            seen.push_back(e);
            if (e < 100000) queue->Process(e + 1);
        },
        true);
    queue->Process(1);
    EXPECT_EQ(seen.size(), 100000u);
    EXPECT_EQ(seen.back(), 100000);
    EXPECT_FALSE(queue->IsCurrentlyProcessingAnElement());
    EXPECT_EQ(queue->ElementBeingProcessed(), 0);
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ProcessingQueueTest, AFailingActionIsLoggedAndTheQueueMovesOn) {
    for (const bool autoProceed : {false, true}) {
        log->Clear();
        processed.clear();
        std::unique_ptr<ProcessingQueue<std::string>> queue;
        queue = std::make_unique<ProcessingQueue<std::string>>(
            [&](std::string e) {
                processed.push_back(e);
                if (e == "a") {
                    queue->Process("b");
                    throw vx::InvalidOperationException("bar animation failed");
                }
            },
            autoProceed);
        queue->Process("a");
        EXPECT_EQ(processed, (std::vector<std::string>{"a", "b"})) << autoProceed;
        ASSERT_EQ(log->Entries().size(), 1u) << autoProceed;
        EXPECT_EQ(log->Entries()[0], (CapturedLogEntry{Engine::LogType::Exception, "bar animation failed"}));
        EXPECT_EQ(queue->IsCurrentlyProcessingAnElement(), !autoProceed);
    }
    try {
        ProcessingQueue<int> missing(nullptr, true);
        ADD_FAILURE();
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "processingAction");
    }
}

} // namespace
