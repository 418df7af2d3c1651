#pragma once
// The paces a deterministic battle must not notice. The reference pace is 30 frames a second at the
// battle's own time scale; the others change how many physics steps a frame runs, never which steps
// happen, so a battle played at any of them writes the same match log to the byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Testing {

struct BattlePace {
    const char* name;
    double frameDuration;
    std::optional<float> forcedTimeScale;

    // Unthrottled frames (far shorter than a step) and time scales 1.5 and 25.
    static const std::vector<BattlePace>& Others();
};

// Whether two match logs hold the same lines; else the first line where they differ.
::testing::AssertionResult SameMatchLog(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

} // namespace Vexlings::Testing
