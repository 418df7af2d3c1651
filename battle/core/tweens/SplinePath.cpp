/*
 * Evaluates the spline by turning the path fraction into a segment and a local position u, then
 * blending four neighbouring points for each axis.
 */
#include "battle/core/tweens/SplinePath.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

SplinePath::SplinePath(std::vector<Engine::Vector3> points) : _points(std::move(points)) {
    // Each segment needs four consecutive points, so n points make n - 3 segments.
    if (_points.size() < 4) throw vx::ArgumentException("A path needs two control points and at least two waypoints", "points");
}

Engine::Vector3 SplinePath::PointAt(float t) const {
    if (_points.empty()) return {};
    const int segments = static_cast<int>(_points.size()) - 3;
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // With 6 points there are 3 segments: t = 0.5 scales to 1.5, giving segment 1 and u = 0.5. At
    // t = 1 the floor would be 3, one past the last segment; the cap gives segment 2 with u = 1.
    const int segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    const float u = scaled - static_cast<float>(segment);
    const Engine::Vector3& p0 = _points[static_cast<std::size_t>(segment)];
    const Engine::Vector3& p1 = _points[static_cast<std::size_t>(segment) + 1];
    const Engine::Vector3& p2 = _points[static_cast<std::size_t>(segment) + 2];
    const Engine::Vector3& p3 = _points[static_cast<std::size_t>(segment) + 3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    auto axis = [&](float a, float b, float c, float d) {
        // At u = 0 this reduces to b and at u = 1 to c, so neighbouring segments meet at their
        // shared waypoint.
        return 0.5f * ((2.0f * b) + (c - a) * u + (2.0f * a - 5.0f * b + 4.0f * c - d) * u2 + (3.0f * b - a - 3.0f * c + d) * u3);
    };
    return Engine::Vector3(axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z));
}

} // namespace Vexlings::Game::Battlefield::Core
