/*
 * Tests the splitting of outlines into convex pieces first by itself and then through a polygon
 * collider in a physics world. Decompose either returns counter-clockwise convex pieces, returns
 * nothing for an outline without area, or throws for one that intersects itself. The collider
 * keeps its paths as they were given and makes one fixture per piece, so fixture counts and point
 * queries reveal what the decomposition did. A refused path must leave the collider and its body
 * as they were.
 */
#include "engine/physics/colliders/PolygonCollider2D.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/colliders/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace PhysicsTest;

namespace {

using Path = std::vector<Vector2>;

// Takes the cross product of each pair of consecutive edges and wants a left turn at every corner.
// For (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0 * 0 = 1, which passes. Zero fails too, so a leftover
// collinear corner counts as an error.
bool IsConvexCcw(const Path& piece) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0.0f) return false;
    }
    return true;
}

Path Comb(int teeth) {
    // A base with `teeth` upward teeth: 4 * teeth + 2 corners, deeply concave.
    Path p{{0, 0}, {static_cast<float>(2 * teeth), 0}};
    // Runs from right to left to keep the outline counter-clockwise. Tooth i is the stretch from
    // 2i + 1 to 2i + 2 at height 3, followed by a gap at height 1 down to 2i. Six teeth give 26
    // corners.
    for (int i = teeth - 1; i >= 0; --i) {
        float x = static_cast<float>(2 * i);
        p.push_back({x + 2.0f, 3});
        p.push_back({x + 1.0f, 3});
        p.push_back({x + 1.0f, 1});
        p.push_back({x, 1});
    }
    p.back() = {0, 3}; // the last tooth's outer edge closes the path
    return p;
}

} // namespace

TEST(PhysicsPolygonDecompositionTest, ConcaveShapesBecomeConvexPiecesCoveringTheSameArea) {
    struct Case {
        const char* name;
        Path path;
    };
    Path circle;
    // The circle is convex already, but its 40 corners exceed the 8 allowed per piece, so it must
    // still be split.
    for (int i = 0; i < 40; ++i) {
        float a = static_cast<float>(i) * 2.0f * 3.14159265f / 40.0f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    Path star;
    for (int i = 0; i < 14; ++i) {
        float a = static_cast<float>(i) * 2.0f * 3.14159265f / 14.0f;
        // Alternating radii make every second corner point inward, giving a star with seven tips.
        float r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Case> cases{
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}},
        {"comb", Comb(6)},
        {"circle", circle},
        {"star", star},
    };
    for (const Case& c : cases) {
        auto pieces = PolygonDecomposition::Decompose(c.path);
        ASSERT_FALSE(pieces.empty()) << c.name;
        double sum = 0.0;
        for (const Path& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(IsConvexCcw(piece)) << c.name;
            sum += PolygonDecomposition::SignedArea(piece);
        }
        // Equal area rules out gaps and overlaps that the checks on single pieces cannot see. The
        // signed area of a clockwise path is negative, hence the absolute value: the U covers 9 -
        // 2 = 7.
        EXPECT_NEAR(sum, std::fabs(PolygonDecomposition::SignedArea(c.path)), 1e-4) << c.name;
    }
    // A convex polygon of at most 8 corners stays one piece; the L needs exactly two.
    EXPECT_EQ(PolygonDecomposition::Decompose(cases[0].path).size(), 2u);
    EXPECT_EQ(PolygonDecomposition::Decompose(Path{{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 1u);
}

TEST(PhysicsPolygonDecompositionTest, CollinearDuplicateAndDegenerateInputIsCleaned) {
    // A square with repeated corners, points along its edges and a closing point.
    Path messy{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    auto pieces = PolygonDecomposition::Decompose(messy);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    // Outlines without area give an empty result and not an exception, unlike the
    // self-intersecting ones.
    EXPECT_TRUE(PolygonDecomposition::Decompose(Path{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(PolygonDecomposition::Decompose(Path{{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(PolygonDecomposition::Decompose(Path{}).empty());
    // A spike (zero-width sliver) is dropped.
    auto spiked = PolygonDecomposition::Decompose(Path{{0, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 1}, {0, 1}});
    double area = 0;
    for (const auto& p : spiked) area += PolygonDecomposition::SignedArea(p);
    EXPECT_NEAR(area, 1.0, 1e-6);
}

TEST(PhysicsPolygonDecompositionTest, SelfIntersectingPathsAreRefused) {
    // Merely touching counts as intersecting: in the second path the corner (2, 0) lies on the
    // edge from (0, 0) to (4, 0). In the third, the two edges meeting at (1, -1) cross the base at
    // x = 1.5 and x = 0.75.
    for (const Path& bad : {Path{{0, 0}, {2, 2}, {2, 0}, {0, 2}},                    // bow tie
                            Path{{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}},            // corner on an edge
                            Path{{0, 0}, {3, 0}, {3, 3}, {1, -1}, {0, 3}}}) {        // edge crossing twice
        EXPECT_THROW(PolygonDecomposition::Decompose(bad), vx::ArgumentException);
    }
}

TEST(PolygonCollider2DTest, PathsAreKeptAsGivenAndRebuiltWhenWritten) {
    PhysicsWorld2D world;
    BodyDef2D bd;
    bd.type = BodyType2D::Static;
    Body2D* body = world.CreateBody(bd);
    Path l{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 3}};
    PolygonColliderDef2D def;
    def.paths = {l};
    PolygonCollider2D* poly = world.CreateCollider(body, def);
    EXPECT_EQ(poly->GetPath(0), l) << "kept exactly, duplicate point included";
    EXPECT_EQ(poly->FixtureCount(), 2);
    EXPECT_NE(world.ColliderAtPoint({0.5f, 2.5f}), nullptr);
    // The point (2, 2) lies in the notch of the L: inside its bounds but outside its shape.
    EXPECT_EQ(world.ColliderAtPoint({2.0f, 2.0f}), nullptr);
    Rect bounds = poly->Bounds();
    EXPECT_NEAR(bounds.xMax(), 3.0f, 0.02f);
    // Writing a path rebuilds; a bad one is refused and nothing changes.
    poly->SetPath(1, Path{{5, 0}, {6, 0}, {6, 1}, {5, 1}});
    EXPECT_EQ(poly->PathCount(), 2);
    EXPECT_EQ(poly->FixtureCount(), 3);
    EXPECT_NE(world.ColliderAtPoint({5.5f, 0.5f}), nullptr);
    EXPECT_THROW(poly->SetPath(0, Path{{0, 0}, {2, 2}, {2, 0}, {0, 2}}), vx::ArgumentException);
    EXPECT_EQ(poly->GetPath(0), l);
    EXPECT_EQ(poly->FixtureCount(), 3);
    poly->SetPathCount(1);
    EXPECT_EQ(poly->FixtureCount(), 2);
    EXPECT_EQ(world.ColliderAtPoint({5.5f, 0.5f}), nullptr);
    // A degenerate path is kept but makes no fixture.
    poly->SetPath(0, Path{{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(poly->PathCount(), 1);
    EXPECT_EQ(poly->FixtureCount(), 0);
    def.paths = {Path{{0, 0}, {2, 2}, {2, 0}, {0, 2}}};
    EXPECT_THROW(world.CreateCollider(body, def), vx::ArgumentException);
    // The refused collider must not stay registered on the body, which still has just the first
    // one.
    EXPECT_EQ(body->Colliders().size(), 1u);
}

TEST(PolygonCollider2DTest, ConcaveDynamicBodyGetsTheAreaAsMass) {
    PhysicsWorld2D world;
    Body2D* body = world.CreateBody(BodyDef2D{});
    PolygonColliderDef2D def;
    def.density = 2.0f;
    // The area is 3 * 1 + 1 * 2 = 5, so a density of 2 gives a mass of 10. Filling the notch up to
    // the convex hull would add 2 to the area and give 14.
    def.paths = {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}}; // area 5
    world.CreateCollider(body, def);
    EXPECT_NEAR(body->Mass(), 10.0f, 1e-3f);
}
