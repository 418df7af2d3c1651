#pragma once
// Splits a simple, possibly concave polygon into convex pieces of at most a given number of
// vertices (ear clipping, then Hertel-Mehlhorn merging of the triangles), as Box2D needs them.

#include "engine/core/math/Vector2.h"

#include <span>
#include <vector>

namespace Engine::PolygonDecomposition {

inline constexpr int kMaxVertices = 8;

// Positive for counter-clockwise order.
double SignedArea(std::span<const Vector2> path);

// Drops repeated points (closer than `weld`), a closing point equal to the first, and points on a
// straight line or spike between their neighbours; returns the rest counter-clockwise. Returns an
// empty vector when fewer than three points with some area remain.
std::vector<Vector2> CleanPath(std::span<const Vector2> path, float weld = 1e-5f);

// True when two non-adjacent edges of the (cleaned) path touch or cross.
bool IsSelfIntersecting(std::span<const Vector2> cleanPath);

// Convex pieces, each counter-clockwise with 3..maxVertices points, together covering the path
// exactly. A degenerate path gives no pieces; a path that crosses itself throws vx::ArgumentException.
std::vector<std::vector<Vector2>> Decompose(std::span<const Vector2> path, int maxVertices = kMaxVertices);

} // namespace Engine::PolygonDecomposition
