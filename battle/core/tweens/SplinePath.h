#pragma once
// A smooth path through waypoints for bodies the simulation places step by step: a Catmull-Rom
// spline whose first and last points only shape the ends, evaluated in single precision with the
// same arithmetic on every device, the fraction spread evenly over the segments.

#include "engine/core/math/Vector3.h"

#include <vector>

namespace Vexlings::Game::Battlefield::Core {

class SplinePath {
public:
    SplinePath() = default;
    // ArgumentException with fewer than four points (two ends and at least one segment).
    explicit SplinePath(std::vector<Engine::Vector3> points);

    bool IsEmpty() const noexcept { return _points.empty(); }
    // The point at fraction t of the path (clamped to 0..1): the second point at 0, the one before
    // the last at 1.
    Engine::Vector3 PointAt(float t) const;
    const std::vector<Engine::Vector3>& Points() const noexcept { return _points; }

    friend bool operator==(const SplinePath&, const SplinePath&) = default;

private:
    std::vector<Engine::Vector3> _points;
};

} // namespace Vexlings::Game::Battlefield::Core
