/*
 * Checks an extraction that hands out its items in random order, without repeats until the set is
 * used up, and then starts a new round. The order within a round is random, so the tests sort what
 * was drawn before comparing it with the full set. Extractions built with the extra true argument
 * are run both inside and outside a Battle, which registers its generator in state shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/RandomNonDuplicatedExtraction.h"

namespace {

using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Models::Extensions::RandomNonDuplicatedExtraction;

// The extraction comes by reference, so the draws advance the caller's own round.
std::vector<std::string> Draw(RandomNonDuplicatedExtraction<std::string>& extraction, int times) {
    std::vector<std::string> drawn;
    for (int i = 0; i < times; ++i) drawn.push_back(extraction.GetRandomItem());
    return drawn;
}

std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// A battle's generator seeded with the match id, current while it lives.
struct Battle {
    // The generator exists before this body registers it and is destroyed after the destructor
    // body clears it, so the pointer never dangles. Battles must not nest: the inner one's end
    // would leave the outer one unregistered.
    explicit Battle(int matchId) : random(matchId) { MatchRandom::SetCurrent(&random); }
    ~Battle() { MatchRandom::SetCurrent(nullptr); }
    MatchRandom random;
};

TEST(RandomNonDuplicatedExtractionTest, EveryItemComesOnceARoundThenTheSetIsBack) {
    const std::vector<std::string> three = {"a", "b", "c"};
    RandomNonDuplicatedExtraction<std::string> extraction(three);
    for (int round = 0; round < 5; ++round) EXPECT_EQ(Sorted(Draw(extraction, 3)), three) << round;

    RandomNonDuplicatedExtraction<std::string> single({"only"});
    EXPECT_EQ(Draw(single, 4), std::vector<std::string>(4, "only"));

    RandomNonDuplicatedExtraction<std::string> empty({});
    EXPECT_THROW(empty.GetRandomItem(), vx::ArgumentOutOfRangeException);
}

TEST(RandomNonDuplicatedExtractionTest, RemovingAnItemShortensTheCurrentRoundOnly) {
    RandomNonDuplicatedExtraction<std::string> extraction({"a", "b", "c"});
    const std::string first = extraction.GetRandomItem();
    // This item is already drawn, so removing it leaves the two undrawn ones. If "b" came first,
    // "a" and "c" remain; removing "a" leaves only "c" to draw.
    extraction.RemoveItem(first);
    EXPECT_EQ(extraction.RemainingItems().size(), 2u);
    const std::string remaining = extraction.RemainingItems().front();
    extraction.RemoveItem(remaining);
    ASSERT_EQ(extraction.RemainingItems().size(), 1u);
    const std::string last = extraction.GetRandomItem();
    EXPECT_NE(last, first);
    EXPECT_NE(last, remaining);
    // The round is over: the next draw refills with all three, the removed one included.
    extraction.GetRandomItem();
    EXPECT_EQ(extraction.RemainingItems().size(), 2u);
}

TEST(RandomNonDuplicatedExtractionTest, ConsistentDrawsFollowTheMatchSeedAndNeedABattle) {
    const std::vector<std::string> items = {"a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> firstDevice;
    std::vector<std::string> secondDevice;
    {
        Battle battle(5001);
        battle.random.Draw(1.0f, "earlier draw");
        RandomNonDuplicatedExtraction<std::string> extraction(items, true);
        // Fourteen draws from seven items make two rounds, so the comparison also covers the
        // refill.
        firstDevice = Draw(extraction, 14);
    }
    {
        Battle battle(5001);
        battle.random.Draw(1.0f, "earlier draw");
        RandomNonDuplicatedExtraction<std::string> extraction(items, true);
        secondDevice = Draw(extraction, 14);
    }
    EXPECT_EQ(firstDevice, secondDevice);
    EXPECT_EQ(Sorted({firstDevice.begin(), firstDevice.begin() + 7}), items);

    // Outside a battle the device's own generator draws, and nothing fails.
    RandomNonDuplicatedExtraction<std::string> outside(items, true);
    EXPECT_EQ(Sorted(Draw(outside, 7)), items);
}

} // namespace
