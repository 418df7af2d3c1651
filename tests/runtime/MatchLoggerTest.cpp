/*
 * Checks that the static Log call keeps text only while a match log is current, and that lines
 * logged from several threads at once are all kept. StartMatchLog makes its logger the current one
 * until DisposeLogger or a later start, so both tests end by disposing of their logger and leave
 * none current for the next.
 */
#include "runtime/MatchLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::Utils::MatchLogger;

TEST(MatchLoggerTest, KeepsLinesOnlyWhileActive) {
    MatchLogger::Log("before any match");
    auto first = MatchLogger::StartMatchLog(1);
    MatchLogger::Log("");
    MatchLogger::Log("ERROR] one");
    MatchLogger::Log("MESSAGE sent");
    MatchLogger::Log("message sent");
    EXPECT_EQ(first->PendingLines(),
              (std::vector<std::string>{"ERROR] one", "MESSAGE sent[DOESNT AFFECT ORDER]", "message sent"}));

    auto second = MatchLogger::StartMatchLog(2);
    EXPECT_TRUE(first->PendingLines().empty());
    EXPECT_EQ(MatchLogger::Singleton(), second);

    second->DisposeLogger();
    MatchLogger::Log("after the match");
    EXPECT_EQ(MatchLogger::Singleton(), nullptr);
    EXPECT_TRUE(second->PendingLines().empty());
}

TEST(MatchLoggerTest, LinesFromSeveralThreadsAreAllKept) {
    auto logger = MatchLogger::StartMatchLog(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Thread t writes the numbers from t * 1000 to t * 1000 + 249, so dividing a line by
            // 1000 gives back its thread: 2003 is the fourth line of thread 2.
            for (int i = 0; i < 250; ++i) MatchLogger::Log(std::to_string(t * 1000 + i));
        });
    for (auto& thread : threads) thread.join();

    auto lines = logger->PendingLines();
    EXPECT_EQ(lines.size(), 1000u);
    // Each thread's own lines keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (const auto& line : lines) {
            int value = std::stoi(line);
            if (value / 1000 != t) continue;
            EXPECT_GT(value, last);
            last = value;
        }
    }
    logger->DisposeLogger();
}

} // namespace
