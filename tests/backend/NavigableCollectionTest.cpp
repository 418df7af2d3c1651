/*
 * Checks that stepping wraps round at both ends, which item a collection starts on, and what it
 * does when empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/NavigableCollection.h"
#include "base/errors/Exception.h"

namespace {

using Vexlings::Game::ApiProxy::NavigableCollection;

TEST(NavigableCollectionTest, StepsAroundBothEnds) {
    NavigableCollection<std::string> abc({"A", "B", "C"}, "B");
    EXPECT_EQ(abc.Current(), "B");
    EXPECT_EQ(abc.Next(), "C");
    EXPECT_EQ(abc.Next(), "A");
    EXPECT_EQ(abc.Previous(), "C");

    // Of equal items the last is the start: "A" at 0 and 2 gives 2. An item not found gives 0.
    EXPECT_EQ(NavigableCollection<std::string>({"A", "B", "A"}, "A").CurrentIndex(), 2u);
    EXPECT_EQ(NavigableCollection<std::string>({"A", "B"}, "Z").CurrentIndex(), 0u);

    NavigableCollection<int> one({7}, 7);
    EXPECT_EQ(one.Current(), 7);
    EXPECT_EQ(one.Next(), 7);
    EXPECT_EQ(one.Previous(), 7);

    // Without items there is no position to give, so each call throws.
    NavigableCollection<int> none({}, 1);
    EXPECT_THROW(none.Current(), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(none.Next(), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(none.Previous(), vx::ArgumentOutOfRangeException);
}

} // namespace
