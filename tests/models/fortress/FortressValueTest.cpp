/*
 * Checks the totals and modifiers that a FortressValueCalculator reports for small hand-built
 * designs. The tests turn a JSON text into settings, place blocks or joints at x and y, run
 * ProcessFortress and then query the calculator, whose answers describe the latest run. The
 * expected numbers follow one pattern: element values, scaled by the height band they stand in,
 * are summed and multiplied by one plus the modifiers. The error cases look at what the calculator
 * still reports after ProcessFortress has thrown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "models/staticdata/Block.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressValueCalculator.h"
#include "models/staticdata/Joint.h"
#include "models/json/Json.h"
#include "models/settings/FortressSettings.h"

namespace {

using namespace Vexlings::Models;
using Description = FortressValueCalculator::BuildingElementDescription;
using Position = FortressValueCalculator::Position;
using Vexlings::FortressSettings;

// Middle band between y 2 and 10; every modifier range maps onto 0 unless a case widens it.
FortressSettings Settings(const std::string& extra = {}) {
    // The object is left open here so that further members can be appended; the closing brace is
    // added at the parse. The extra text must therefore be bare members separated by commas,
    // without braces and without a leading comma.
    std::string json = R"({"ExpensiveThreshold":2,"CheapThreshold":10,"ExpensiveMultiplier":1.5,"CheapMultiplier":0.5,)"
                       R"("CheapAnimalModifier":-0.1,"ExpensiveAnimalModifier":0.2,"_maxTooManyBlocksRatio":100)";
    if (!extra.empty()) json += "," + extra;
    return Extensions::ParseJson<FortressSettings>(json + "}");
}

// For the percentage modes the value is a fraction, not an amount: 0.2 raises the total by 20
// percent.
std::shared_ptr<Block> MakeBlock(std::int32_t id, float value,
                                 FortressValueApplicationMode mode = FortressValueApplicationMode::AddValue) {
    auto block = std::make_shared<Block>();
    block->SetId(id);
    block->SetTotalValue(value);
    block->SetValueApplicationMode(mode);
    return block;
}

std::shared_ptr<Joint> MakeJoint(std::int32_t id, float value) {
    auto joint = std::make_shared<Joint>();
    joint->SetId(id);
    joint->SetTotalValue(value);
    return joint;
}

// Builds a new calculator for each call, so no state passes from one table case to the next.
float ValueOf(const FortressSettings& settings, const std::vector<Description>& elements,
              const std::vector<Position>& animals = {}) {
    FortressValueCalculator calculator(settings);
    calculator.ProcessFortress(elements, animals, 0);
    return calculator.TotalValue();
}

TEST(FortressValueTest, ValueCases) {
    const auto block = MakeBlock(1, 100);
    const auto percent = MakeBlock(2, 0.2f, FortressValueApplicationMode::PercentageChange);
    const auto joint = MakeJoint(1, 50);
    // With these bounds two copies lie halfway between 1 and 3, which gives half of the maximum
    // modifier 1. The modifier is positive here, so repetition raises the expected totals.
    const std::string repetitions = R"("_repeatedBlocksMinCount":1,"_repeatedBlocksMaxCount":3,"_repeatedBlockMaxMalus":1,)"
                                    R"("RepeatedBlocksJointAttenuation":0.5)";
    struct Case {
        const char* name;
        FortressSettings settings;
        std::vector<Description> elements;
        float expected;
    };
    // At y 12 the block is past 10 and counts 100 * 0.5 = 50; at y 1 it is under 2 and counts 100
    // * 1.5 = 150. A percentage element adds no value of its own: 100 * (1 + 0.2) = 120. With
    // repetition the modifiers are summed, not chained: 200 * (1 + 0.2 + 0.5) = 340. A sum of -50
    // is reported as 0.
    const Case cases[] = {
        {"middle band", Settings(), {{0, 5, block}}, 100},
        {"above the cheap threshold", Settings(), {{0, 12, block}}, 50},
        {"below the expensive threshold", Settings(), {{0, 1, block}}, 150},
        {"percentage element", Settings(), {{0, 5, block}, {1, 5, percent}}, 120},
        // Two copies: modifier 0.5 on their 200, added after the 20 percent.
        {"repetition malus", Settings(repetitions), {{0, 5, block}, {1, 5, block}, {2, 5, percent}}, 340},
        // Joints' malus attenuated by half: 0.25 on their 100.
        {"repeated joint", Settings(repetitions), {{0, 5, joint}, {1, 5, joint}}, 125},
        {"negative result", Settings(), {{0, 5, MakeBlock(3, -50)}}, 0},
        {"no elements", Settings(), {}, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ValueOf(c.settings, c.elements), c.expected) << c.name;
}

TEST(FortressValueTest, AnimalsAddHeightAndEveryPairsDistanceTwice) {
    // d(distance) = distance / 100 between 0 and 10.
    const auto settings = Settings(R"("_maxAnimalDistance":10,"_maxAnimalDistanceValueModifier":0.1)");
    // Height of an equilateral triangle with side 3, so all three pairs are 3 apart. The top
    // corner lies at about y 7.6, still inside the middle band, which keeps the height modifier at
    // 0.
    const float h = 3 * std::sqrt(3.0f) / 2;
    const std::vector<Position> triangle = {{0, 5}, {3, 5}, {1.5f, 5 + h}};
    FortressValueCalculator calculator(settings);
    calculator.ProcessFortress(std::vector<Description>{{0, 5, MakeBlock(1, 100)}}, triangle, 0);
    // Each pair gives 3 / 100 = 0.03 and is counted from both ends, so three pairs give 6 * 0.03 =
    // 0.18 and the total becomes 100 * 1.18.
    EXPECT_NEAR(calculator.ValueModifier_VexlingsDistance(), 6 * 0.03f, 1e-5f);
    EXPECT_EQ(calculator.ValueModifier_VexlingsHeight(), 0);
    EXPECT_NEAR(calculator.FinalModifiers(), 1.18f, 1e-5f);
    EXPECT_NEAR(calculator.TotalValue(), 118, 1e-3f);

    // Now one animal stands above the band, one below it and one inside, which adds -0.1, 0.2 and
    // 0.
    calculator.ProcessFortress(std::vector<Description>{{0, 5, MakeBlock(1, 100)}},
                               std::vector<Position>{{0, 11}, {20, 1}, {40, 5}}, 0);
    EXPECT_FLOAT_EQ(calculator.ValueModifier_VexlingsHeight(), -0.1f + 0.2f);
    // A height exactly on a threshold already belongs to the outer band. The flag picks the scale:
    // false gives the multiplier for elements, true the modifier for animals.
    EXPECT_FLOAT_EQ(calculator.GetHeightValueModifier(10, false), 0.5f);
    EXPECT_FLOAT_EQ(calculator.GetHeightValueModifier(2, true), 0.2f);
}

TEST(FortressValueTest, ProximityScoreWeighsAdditiveNeighboursByHorizontalDistance) {
    // The value 0.5 is the modifier at full score; the score, at most 1, scales it down.
    const auto proximity = MakeBlock(5, 0.5f, FortressValueApplicationMode::PercentageChange_HorizontalProximityBased);
    // Weights: 1 at distance 2, 0.5 at 6, 0 beyond 8; the block on the same spot is left out.
    // sum 100 + 50 = 150 of total 400: score min(1, 150 / 400 * 2) = 0.75, a modifier of 0.375.
    const std::vector<Description> elements = {{0, 5, proximity},          {2, 5, MakeBlock(1, 100)},
                                               {-6, 5, MakeBlock(2, 100)}, {10, 5, MakeBlock(3, 200)},
                                               {0, 5, MakeBlock(4, 1000)}};
    FortressValueCalculator calculator(Settings());
    calculator.ProcessFortress(elements, {}, 0);
    EXPECT_FLOAT_EQ(calculator.ValueModifier_BlockBased(), 0.375f);
    // The block on the same spot is missing from the score but not from the value: 100 + 100 + 200
    // + 1000 = 1400. The proximity block itself adds nothing to that sum.
    EXPECT_FLOAT_EQ(calculator.TotalValue(), 1400 * 1.375f);
    EXPECT_EQ(calculator.ElementCount(), 5);
}

TEST(FortressValueTest, ProximityWithoutAdditiveNeighboursScoresZero) {
    const auto proximity = MakeBlock(5, 0.5f, FortressValueApplicationMode::PercentageChange_HorizontalProximityBased);
    // In turn: no neighbour at all, a neighbour only on the same spot, and neighbours whose values
    // cancel out. In each case the total that the score is divided by is 0, and the score must
    // come out as 0 rather than NaN.
    const std::vector<std::vector<Description>> designs = {
        {{0, 5, proximity}},
        {{0, 5, proximity}, {0, 5, MakeBlock(1, 100)}},
        {{0, 5, proximity}, {1, 5, MakeBlock(1, 100)}, {2, 5, MakeBlock(2, -100)}},
    };
    const float expected[] = {0, 100, 0};
    for (std::size_t i = 0; i < designs.size(); ++i) {
        FortressValueCalculator calculator(Settings());
        calculator.ProcessFortress(designs[i], {}, 0);
        EXPECT_EQ(calculator.ValueModifier_BlockBased(), 0) << i;
        EXPECT_FLOAT_EQ(calculator.TotalValue(), expected[i]) << i;
    }
}

TEST(FortressValueTest, ValueThatIsNotFiniteIsRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf}) {
        FortressValueCalculator calculator(Settings());
        EXPECT_THROW(calculator.ProcessFortress(std::vector<Description>{{0, 5, MakeBlock(1, bad)}}, {}, 0),
                     vx::InvalidOperationException);
        // The total stays readable after the throw and lies above the limit, so a caller that only
        // compares it with the limit still turns the design down. A NaN would slip through, since
        // every ordered comparison with it is false.
        EXPECT_FALSE(std::isnan(calculator.TotalValue()));
        EXPECT_GT(calculator.TotalValue(), Fortress::FORTRESS_MAX_VALUE_LIMIT);
    }
}

TEST(FortressValueTest, LimitsDeprecationAndUnsupportedModes) {
    const auto limited = MakeBlock(1, 10);
    limited->SetMaxAllowedAmount(2);
    const auto free = MakeBlock(2, 10);
    const auto deprecated = MakeBlock(3, 10);
    deprecated->SetAvailability(EntityAvailability::Deprecated);
    std::vector<Description> elements;
    for (int i = 0; i < 4; ++i) elements.emplace_back(static_cast<float>(i), 5.0f, limited);
    for (int i = 0; i < 3; ++i) elements.emplace_back(static_cast<float>(i), 5.0f, deprecated);
    elements.emplace_back(0.0f, 5.0f, free);

    FortressValueCalculator calculator(Settings());
    calculator.ProcessFortress(elements, {}, 0);
    ASSERT_EQ(calculator.ExcessivelyRepeatedBlocks().size(), 2u);
    EXPECT_EQ(calculator.ExcessivelyRepeatedBlocks()[0]->RepetitionsCount, 4);
    // Two allowed minus four placed: the remainder goes negative instead of stopping at 0. A block
    // without a limit reports the largest int32, and so does the limited one when the flag is
    // true.
    EXPECT_EQ(calculator.GetRemainingAvailableAmount(false, *limited), -2);
    EXPECT_EQ(calculator.GetRemainingAvailableAmount(false, *free), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(calculator.GetRemainingAvailableAmount(true, *limited), std::numeric_limits<std::int32_t>::max());
    // Deprecated blocks are listed once per placed copy, not once per kind.
    EXPECT_EQ(calculator.DeprecatedBlocks().size(), 3u);
    EXPECT_FALSE(calculator.MaxAllowedBlocksExceeded());

    // The cast makes a mode that ProcessFortress does not handle; its number has to appear in the
    // message.
    const auto odd = MakeBlock(4, 1, static_cast<FortressValueApplicationMode>(8));
    try {
        calculator.ProcessFortress(std::vector<Description>{{0, 5, free}, {0, 5, odd}}, {}, 0);
        FAIL();
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "8 is not supported in ProcessFortress");
    }
    // The count starts again with each run, as the earlier one had eight elements. Only the block
    // before the unsupported one was counted.
    EXPECT_EQ(calculator.ElementCount(), 1);
    EXPECT_THROW(Description(0, 0, nullptr), vx::ArgumentNullException);
}

} // namespace
