/*
 * Checks that a pool runs all queued work, that an exception from one item is logged without
 * stopping the others, and that destroying the pool completes what is still queued.
 */
#include "engine/core/ThreadPool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

TEST(ThreadPoolTest, RunsEveryItemAndLogsExceptions) {
    Vexlings::Testing::ScopedLogCapture log;
    std::atomic<int> done{0};
    {
        Engine::ThreadPool pool(3);
        EXPECT_EQ(pool.threadCount(), 3);
        for (int i = 0; i < 100; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });
        pool.QueueUserWorkItem([] { throw std::runtime_error("worker failed"); });
        // The count is exact only after this wait; before it, workers may still be busy.
        pool.WaitIdle();
        EXPECT_EQ(done.load(), 100);
        for (int i = 0; i < 50; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });
    } // the destructor finishes what was queued
    EXPECT_EQ(done.load(), 150);
    auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Type, Engine::LogType::Exception);
    EXPECT_EQ(entries[0].Message, "worker failed");
}

} // namespace
