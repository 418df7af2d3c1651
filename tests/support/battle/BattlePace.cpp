/*
 * Supplies the alternative frame lengths and time scales for replaying a battle, and compares the
 * logs of two runs line by line.
 */
#include "tests/support/battle/BattlePace.h"

#include <algorithm>

namespace Vexlings::Testing {

const std::vector<BattlePace>& BattlePace::Others() {
    // An empty time scale forces nothing, so that pace varies the frame length alone.
    static const std::vector<BattlePace> paces{
        {"unthrottled", 1.0 / 1000.0, std::nullopt},
        {"time scale 1.5", 1.0 / 30.0, 1.5f},
        {"time scale 25", 1.0 / 30.0, 25.0f},
    };
    return paces;
}

::testing::AssertionResult SameMatchLog(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    // Given both ends, the search stops at the shorter log, so a log that is merely the beginning
    // of the other is still reported as different.
    const auto [left, right] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (left == expected.end() && right == actual.end()) return ::testing::AssertionSuccess();
    const auto line = static_cast<std::size_t>(left - expected.begin());
    return ::testing::AssertionFailure() << "the logs differ at line " << line << " (of " << expected.size() << " and "
                                         << actual.size() << "): expected \"" << (left == expected.end() ? "<end>" : *left)
                                         << "\", got \"" << (right == actual.end() ? "<end>" : *right) << "\"";
}

} // namespace Vexlings::Testing
