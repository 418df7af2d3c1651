/*
 * Checks that a match's random numbers follow from its seed, that the draws are logged and that
 * GetRandomNumber fails outside a battle. GetRandomNumber is static and works on the generator
 * given to SetCurrent, while Draw works on its own object. Both the current generator and the
 * match log are shared between tests, so the fixture clears them after each one.
 */
#include "battle/core/MatchRandom.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"
#include "base/errors/SourceLocation.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Game::Utils::MatchLogger;

class MatchRandomTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }
    void TearDown() override {
        MatchRandom::SetCurrent(nullptr);
        if (auto logger = MatchLogger::Singleton()) logger->DisposeLogger();
    }

    Vexlings::Testing::ScopedLogCapture log;
};

TEST_F(MatchRandomTest, DrawsTheSeededSequenceOfTheMatchAndLogsEachDraw) {
    // The log has to be open before the generator is built, as the seed line written on
    // construction is expected first.
    auto matchLog = MatchLogger::StartMatchLog(0);
    MatchRandom random(0);
    MatchRandom::SetCurrent(&random);

    // The generator seeded with 0 gives 0.7262432699679598, then 0.8173253595909687.
    const float first = MatchRandom::GetRandomNumber(3.0f);
    const float second = MatchRandom::GetRandomNumber(10.0f);
    // The product is formed in double and then narrowed, about 2.1787298 for the first draw;
    // multiplying in float could round differently and break the exact comparison.
    EXPECT_EQ(first, static_cast<float>(0.7262432699679598 * 3.0));
    EXPECT_EQ(second, static_cast<float>(0.8173253595909687 * 10.0));
    EXPECT_EQ(random.LastRandomNumber(), second);

    const std::vector<std::string> lines = matchLog->PendingLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Match Random initialized with seed: 0");
    if constexpr (vx::kSourceLocationHasSignature) {
        EXPECT_EQ(lines[1].rfind("Random requested by MatchRandomTest_", 0), 0u) << lines[1];
    } else {
        EXPECT_EQ(lines[1].rfind("Random requested by TestBody:", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find(":MatchRandomTest.cpp."), std::string::npos) << lines[1];
    }
    EXPECT_NE(lines[1].find(". Generated value: 2.17872977"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(". Generated value: 8.17325401"), std::string::npos) << lines[2];
    EXPECT_EQ(log->Count("Match Random initialized with seed: 0"), 1);
}

TEST_F(MatchRandomTest, BothDevicesOfAMatchDrawTheSameNumbers) {
    MatchRandom left(123456), right(123456), other(123457);
    std::vector<float> a, b, c;
    for (int i = 0; i < 50; ++i) {
        // The labels differ while the numbers must agree, so a label must not influence the draw.
        a.push_back(left.Draw(100.0f, "left"));
        b.push_back(right.Draw(100.0f, "right"));
        c.push_back(other.Draw(100.0f, "other"));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (float value : a) {
        EXPECT_GE(value, 0.0f);
        // The upper bound is inclusive because narrowing to float can round up: 99.999999 becomes
        // 100.0f.
        EXPECT_LE(value, 100.0f);
    }
}

TEST_F(MatchRandomTest, OutsideABattleTheDrawFails) {
    EXPECT_EQ(MatchRandom::Current(), nullptr);
    try {
        MatchRandom::GetRandomNumber(1.0f);
        FAIL() << "expected the battle controller's error";
    } catch (const vx::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Match Singleton cannot be used outside Battlefield scene!");
    }
    {
        // Leaving the block destroys the generator while it is current, with no
        // SetCurrent(nullptr) in between.
        MatchRandom ended(5);
        MatchRandom::SetCurrent(&ended);
    }
    EXPECT_EQ(MatchRandom::Current(), nullptr); // a generator that is gone is no longer current
}

} // namespace
