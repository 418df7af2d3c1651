#include "engine/core/math/Bounds.h"

#include <gtest/gtest.h>

namespace {

using Engine::Bounds;
using Engine::Vector3;

TEST(BoundsTest, CornersContainmentAndGrowth) {
    Bounds box({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box.extents(), Vector3(1, 2, 3));
    EXPECT_EQ(box.min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.max(), Vector3(2, 4, 6));
    // Every face belongs to the box.
    EXPECT_TRUE(box.Contains({0, 0, 0}));
    EXPECT_TRUE(box.Contains({2, 4, 6}));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_FALSE(box.Contains({2.01f, 2, 3}));
    EXPECT_FALSE(box.Contains({1, 2, -0.01f}));

    // Growing moves only the faces the point lies beyond; a point inside changes nothing.
    box.Encapsulate({-1, 5, 3});
    EXPECT_EQ(box.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(box.max(), Vector3(2, 5, 6));
    EXPECT_EQ(box.center, Vector3(0.5f, 2.5f, 3));
    box.Encapsulate({0, 1, 1});
    EXPECT_EQ(box.size, Vector3(3, 5, 6));

    // From an empty box at a point, as the viewed area is built.
    Bounds grown({4, 4, 4}, Vector3::zero());
    grown.Encapsulate({2, 6, 4});
    EXPECT_EQ(grown.min(), Vector3(2, 4, 4));
    EXPECT_EQ(grown.max(), Vector3(4, 6, 4));

    Bounds set;
    set.SetMinMax({-2, -1, 0}, {2, 3, 1});
    EXPECT_EQ(set.center, Vector3(0, 1, 0.5f));
    EXPECT_EQ(set.size, Vector3(4, 4, 1));
}

} // namespace
