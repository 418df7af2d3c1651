/*
 * Splits a simple polygon path into convex pieces with a limited number of vertices. Decompose
 * cleans the points, refuses crossings, makes the loop counter-clockwise, cuts it into triangles
 * and then merges neighbours while the result stays convex. Triangles and merged polygons are
 * lists of indices into one point array, so shared edges are found by exact index comparison.
 * Orientation has to be settled before triangulating, because the later tests read a positive
 * cross product as a convex corner.
 */
#include "engine/physics/colliders/PolygonDecomposition.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>

namespace Engine::PolygonDecomposition {

namespace {

struct P {
    double x, y;
};

// Twice the signed area of triangle o, a, b; positive when b lies left of the line from o to a.
// (0,0), (1,0), (0,1) gives 1.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Len(P a, P b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Relative tolerance for "on one line": the sine of the angle at a vertex.
constexpr double kCollinear = 1e-6;

// Dividing the cross product by both edge lengths gives the sine of the turn at b, so the test
// does not depend on the polygon's size. Coincident points count as straight, and so does a full
// reversal such as x = 0, 2, 1 on one line.
bool IsStraight(P a, P b, P c) {
    double scale = Len(a, b) * Len(b, c);
    return scale == 0.0 || std::fabs(Cross(a, b, c)) <= kCollinear * scale;
}

int Orientation(P a, P b, P c) {
    double cross = Cross(a, b, c);
    double scale = Len(a, b) * Len(a, c);
    if (std::fabs(cross) <= kCollinear * scale) return 0;
    return cross > 0 ? 1 : -1;
}

// Only a bounding box test, so it is valid only for a p already known to lie on the line through a
// and b.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(P a, P b, P c, P d) {
    int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // A proper crossing: each segment has its ends strictly on opposite sides of the other. The
    // tests below catch an end that touches the other segment, and overlaps on one line.
    if (o1 != o2 && o3 != o4 && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0) return true;
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

std::vector<P> ToP(std::span<const Vector2> path) {
    std::vector<P> out;
    out.reserve(path.size());
    for (Vector2 v : path) out.push_back({v.x, v.y});
    return out;
}

// Inclusive: a point on the border of the triangle blocks the ear.
bool InTriangle(P a, P b, P c, P p) {
    // Expects a, b, c counter-clockwise; Triangulate skips other corners before calling it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping: repeatedly cuts off a convex corner whose triangle holds no other remaining point.
// Needs at least three counter-clockwise points; n points give n - 2 triangles, so five take two
// cuts plus the final three.
std::vector<std::vector<int>> Triangulate(const std::vector<P>& pts) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        int n = static_cast<int>(ring.size());
        int ear = -1;
        for (int i = 0; i < n && ear < 0; ++i) {
            P a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (int k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                blocked = InTriangle(a, b, c, pts[ring[k]]);
            }
            if (!blocked) ear = i;
        }
        if (ear < 0) {
            // Only rounding can leave a simple polygon without a clean ear: take the most convex corner.
            double best = -1e300;
            // Some corner is always chosen, so each round removes one point and the outer loop
            // ends.
            for (int i = 0; i < n; ++i) {
                double cross = Cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]);
                if (cross > best) { best = cross; ear = i; }
            }
        }
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + ear);
    }
    triangles.push_back(ring);
    return triangles;
}

// Convex with a tolerance; counts the corners that are not straight.
bool ConvexCorners(const std::vector<P>& pts, const std::vector<int>& poly, int& corners) {
    int n = static_cast<int>(poly.size());
    corners = 0;
    for (int i = 0; i < n; ++i) {
        P a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
        // Straight corners do not use up the vertex limit, because Decompose drops them from the
        // finished piece.
        if (IsStraight(a, b, c)) continue;
        if (Cross(a, b, c) < 0) return false;
        ++corners;
    }
    return true;
}

std::vector<int> Rotated(const std::vector<int>& poly, size_t start) {
    std::vector<int> out;
    out.reserve(poly.size());
    for (size_t k = 0; k < poly.size(); ++k) out.push_back(poly[(start + k) % poly.size()]);
    return out;
}

// Does at most one merge per call. Counter-clockwise neighbours run their shared edge in opposite
// directions, so edge a-b of one is looked up as b-a in the other. {0,1,2} and {0,2,3} share 2-0:
// the first becomes {0,1,2}, the second adds 3, giving {0,1,2,3}.
bool TryMerge(const std::vector<P>& pts, std::vector<std::vector<int>>& polys, int maxVertices) {
    for (size_t i = 0; i < polys.size(); ++i) {
        for (size_t e = 0; e < polys[i].size(); ++e) {
            int a = polys[i][e], b = polys[i][(e + 1) % polys[i].size()];
            for (size_t j = 0; j < polys.size(); ++j) {
                if (j == i) continue;
                const auto& other = polys[j];
                auto it = std::find(other.begin(), other.end(), b);
                if (it == other.end()) continue;
                size_t k = static_cast<size_t>(it - other.begin());
                if (other[(k + 1) % other.size()] != a) continue;
                // i as b..a, then j's vertices strictly between a and b.
                std::vector<int> merged = Rotated(polys[i], (e + 1) % polys[i].size());
                std::vector<int> rest = Rotated(other, (k + 1) % other.size());
                merged.insert(merged.end(), rest.begin() + 1, rest.end() - 1);
                int corners = 0;
                if (!ConvexCorners(pts, merged, corners) || corners > maxVertices) continue;
                polys[i] = std::move(merged);
                // The erase shifts later polygons and ends the life of `other`, so the search
                // stops here and the caller starts a new one.
                polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Shoelace sum: positive for counter-clockwise paths, zero for an empty one. The unit square from
// (0,0) through (1,0) gives 1, and -1 when reversed.
double SignedArea(std::span<const Vector2> path) {
    double area = 0.0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        const Vector2& a = path[i];
        const Vector2& b = path[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area * 0.5;
}

namespace {

// Without repeated, straight and spike points; order and orientation untouched.
std::vector<Vector2> CleanPoints(std::span<const Vector2> path, float weld) {
    std::vector<P> pts;
    for (Vector2 v : path) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            throw vx::ArgumentException("Polygon path contains a point that is not a finite number.", "path");
        P p{v.x, v.y};
        if (!pts.empty() && Len(pts.back(), p) <= weld) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && Len(pts.back(), pts.front()) <= weld) pts.pop_back();
    // Removing a point changes the angles at its neighbours, so passes repeat until one removes
    // nothing.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            P a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            // The second test removes the tip of a spike whose two sides start at almost the same
            // place.
            if (IsStraight(a, b, c) || Len(a, c) <= weld) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Looks at the same index again, now holding the next point. At 0 the unsigned
                // index wraps and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
    std::vector<Vector2> out;
    if (pts.size() < 3) return out;
    for (P p : pts) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

// Counter-clockwise, or empty when the points enclose no area.
std::vector<Vector2> Oriented(std::vector<Vector2> pts) {
    double area = SignedArea(pts);
    if (pts.size() < 3 || area == 0.0) return {};
    if (area < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

} // namespace

std::vector<Vector2> CleanPath(std::span<const Vector2> path, float weld) { return Oriented(CleanPoints(path, weld)); }

bool IsSelfIntersecting(std::span<const Vector2> cleanPath) {
    std::vector<P> pts = ToP(cleanPath);
    size_t n = pts.size();
    // In a triangle every pair of edges shares a corner, so there is nothing to compare.
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue; // neighbours share a corner
            // Touching counts as intersecting, so a path that meets itself at a single point is
            // refused too.
            if (SegmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    }
    return false;
}

std::vector<std::vector<Vector2>> Decompose(std::span<const Vector2> path, int maxVertices) {
    if (maxVertices < 3) throw vx::ArgumentOutOfRangeException("maxVertices", "A convex piece needs at least 3 vertices.");
    std::vector<std::vector<Vector2>> pieces;
    // CleanPath would not do here: it returns nothing for zero area, and (0,0), (1,1), (1,0),
    // (0,1) crosses itself with area 0.
    std::vector<Vector2> clean = CleanPoints(path, 1e-5f);
    // Checked before the area: a symmetric bow tie has none.
    if (IsSelfIntersecting(clean)) throw vx::ArgumentException("Polygon path intersects itself.", "path");
    clean = Oriented(std::move(clean));
    if (clean.empty()) return pieces;
    std::vector<P> pts = ToP(clean);
    std::vector<std::vector<int>> polys = Triangulate(pts);
    // Every successful merge leaves one polygon fewer, so this ends.
    while (TryMerge(pts, polys, maxVertices)) {
    }
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        int n = static_cast<int>(poly.size());
        for (int i = 0; i < n; ++i) {
            // The same test that ConvexCorners counts with, so a merged piece keeps at most
            // maxVertices points.
            if (IsStraight(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]])) continue;
            piece.push_back(clean[poly[i]]);
        }
        // A triangle thin enough to count as straight loses corners above and is dropped.
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace Engine::PolygonDecomposition
