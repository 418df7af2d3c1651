#pragma once
// Integer outlines of colliders: points in thousandths of a world unit, so that outline arithmetic
// is exact and gives the same result on every device.

#include <cstdint>
#include <vector>

namespace Vexlings::Game::Utils {

struct IntPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

using IntPath = std::vector<IntPoint>;
using IntPaths = std::vector<IntPath>;

} // namespace Vexlings::Game::Utils
