/*
 * Checks the figures a Block derives from the static data cache: its place within the value,
 * durability and weight ranges, and the resistance of its material. Each test builds its records,
 * hands them to the cache through Fill and then asks the blocks and joints. The ranges are static
 * state of Block, found on first use and then kept, so the fixture resets them together with the
 * cache. Filling must therefore come before the first call that needs a range or a material.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/time/DateTime.h"
#include "data/Cache.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "tests/support/data/SampleStaticData.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::CacheRetrieval;
using Vexlings::Models::Caching::EntitiesNotFoundException;
using Vexlings::Models::Caching::FakeCachedEntityConnection;
using Vexlings::Testing::StaticSet;

// The defaults give a block that counts towards the ranges: available, with its value added rather
// than applied as a percentage. A value, durability or weight of 0 keeps it out of that range.
std::shared_ptr<Block> MakeBlock(int id, float value, float durability, float weight,
                                 EntityAvailability availability = EntityAvailability::Available,
                                 FortressValueApplicationMode mode = FortressValueApplicationMode::AddValue) {
    auto block = std::make_shared<Block>();
    block->SetId(id);
    block->SetTotalValue(value);
    block->MaxDurability = durability;
    block->TotalWeight = weight;
    block->SetAvailability(availability);
    block->SetValueApplicationMode(mode);
    return block;
}

// A joint has no durability of its own to set; it follows from the two resistances as 4 * (pull +
// torque). With 1000 and 1500 that is 10000, which enters the ranges as 100.
std::shared_ptr<Joint> MakeJoint(int id, float value, float pull, float torque, EntityAvailability availability) {
    auto joint = std::make_shared<Joint>();
    joint->SetId(id);
    joint->SetTotalValue(value);
    joint->PullResistance = pull;
    joint->TorqueResistance = torque;
    joint->SetAvailability(availability);
    return joint;
}

std::shared_ptr<Material> MakeMaterial(int id, std::map<DamageType, float> resistances) {
    auto material = std::make_shared<Material>();
    material->SetId(id);
    material->Resistances = std::move(resistances);
    return material;
}

class BlockTest : public ::testing::Test {
protected:
    // The clock stands still, so the sets never expire and keep what a test registers or removes.
    void SetUp() override {
        Cache::Clear();
        // Without this, ranges found by an earlier test would still be used here, since clearing
        // the cache alone does not touch them.
        Block::ResetRanges();
        vx::DateTime::SetUtcNowProvider([] { return vx::DateTime(2024, 5, 1, 12, 0, 0, vx::DateTimeKind::Utc); });
    }
    void TearDown() override {
        Cache::Clear();
        Block::ResetRanges();
        vx::DateTime::SetUtcNowProvider({});
    }
    static void Fill(std::vector<std::shared_ptr<Block>> blocks, std::vector<std::shared_ptr<Joint>> joints,
                     std::vector<std::shared_ptr<Material>> materials = {}) {
        // All three sets are handed over even when a test gives no joints or materials, so those
        // kinds are present but empty.
        Cache::Initialize({StaticSet(std::move(blocks)), StaticSet(std::move(joints)), StaticSet(std::move(materials))}, {}, true);
    }
};

TEST_F(BlockTest, RatiosPlaceBlocksAndJointsWithinTheRangesOfTheCache) {
    const auto low = MakeBlock(1, 10, 100, 2);
    const auto high = MakeBlock(2, 30, 300, 6);
    // Its figures are far above all others, so a range that took in deprecated blocks would show
    // it at once in the upper bounds.
    const auto deprecated = MakeBlock(3, 1000, 9999, 99, EntityAvailability::Deprecated);
    const auto negative = MakeBlock(4, -20, 0, 0);
    const auto percentage = MakeBlock(5, 0, 0, 0, EntityAvailability::Available, FortressValueApplicationMode::PercentageChange);
    const auto proximity = MakeBlock(6, -3, 0, 0, EntityAvailability::Available,
                                     FortressValueApplicationMode::PercentageChange_HorizontalProximityBased);
    // Joints widen the value and durability ranges whatever their availability; a joint's
    // durability counts a hundredth.
    const auto oldJoint = MakeJoint(1, 40, 1000, 1500, EntityAvailability::Deprecated); // durability 100
    const auto joint = MakeJoint(2, 25, 5000, 7500, EntityAvailability::Available);     // durability 500
    Fill({low, high, deprecated, negative, percentage, proximity}, {oldJoint, joint});

    // The lower bound 10 comes from the first block, the upper bound 40 from the deprecated joint.
    // The value 1000 is left out as deprecated, and -20 does not pull the lower bound down.
    EXPECT_EQ(Block::ValueRange(), (Block::Range{10, 40}));
    EXPECT_EQ(Block::DurabilityRange(), (Block::Range{100, 500}));
    EXPECT_EQ(Block::WeightRange(), (Block::Range{2, 6}));

    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // A ratio is (figure - minimum) / (maximum - minimum), held between 0 and 1. Value 30 in the
    // range 10 to 40 gives 20 / 30. Value -20 is placed as 20, giving 10 / 30, and then takes back
    // its sign. Both percentage modes give 1 whatever the value is, here 0 and -3.
    const Case cases[] = {
        {"lowest value", low->ValueRatio(), 0},
        {"value inside", high->ValueRatio(), 2.0f / 3},
        {"value above the range is clamped", deprecated->ValueRatio(), 1},
        {"negative value placed by its magnitude, negated", negative->ValueRatio(), -1.0f / 3},
        {"percentage mode", percentage->ValueRatio(), 1},
        {"proximity mode", proximity->ValueRatio(), 1},
        {"durability at the bottom", low->DurabilityRatio(), 0},
        {"durability inside", high->DurabilityRatio(), 0.5f},
        {"durability below the range is clamped", negative->DurabilityRatio(), 0},
        {"weight", high->WeightRatio(), 1},
        {"joint value", joint->ValueRatio(), 0.5f},
        {"joint durability", joint->DurabilityRatio(), 1},
        {"deprecated joint value", oldJoint->ValueRatio(), 1},
        {"deprecated joint durability", oldJoint->DurabilityRatio(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Thirds have no exact float form, so the comparison allows for rounding.
        EXPECT_FLOAT_EQ(c.actual, c.expected);
    }

    // Fixed for the process once found: new static data does not move them.
    Cache::Manager().RegisterNewEntity(MakeBlock(7, 5000, 5000, 5000), false);
    EXPECT_EQ(Block::ValueRange(), (Block::Range{10, 40}));
    EXPECT_FLOAT_EQ(high->WeightRatio(), 1);
}

TEST_F(BlockTest, RangesOfOneValueOrNoneGiveZeroRatios) {
    const auto only = MakeBlock(1, 10, 0, 0);
    Fill({only}, {});
    // The range has no width, so the usual division would be 0 / 0; the ratio is defined as 0
    // instead.
    EXPECT_EQ(Block::ValueRange(), (Block::Range{10, 10}));
    EXPECT_EQ(only->ValueRatio(), 0.0f);

    // No block with a weight: the range stays empty, every ratio over it is 0, and it is looked for again.
    EXPECT_TRUE(std::isinf(Block::WeightRange().first));
    EXPECT_EQ(only->WeightRatio(), 0.0f);
    EXPECT_EQ(only->DurabilityRatio(), 0.0f);
    // The new block brings the first weight, so the weight range becomes 4 to 4. Its value of 50
    // would widen the value range, but that one was already found and stays.
    Cache::Manager().RegisterNewEntity(MakeBlock(2, 50, 0, 4), false);
    EXPECT_EQ(Block::WeightRange(), (Block::Range{4, 4}));
    EXPECT_EQ(Block::ValueRange(), (Block::Range{10, 10})) << "a range found before stays";
}

TEST_F(BlockTest, ResistanceComesFromTheMaterialLookedUpOnce) {
    auto block = MakeBlock(1, 0, 0, 0);
    block->SetMaterialId(2);
    Fill({block}, {}, {MakeMaterial(1, {}), MakeMaterial(2, {{DamageType::Fire, 0.5f}})});

    EXPECT_EQ(block->GetResistance(DamageType::Fire), 0.5f);
    EXPECT_EQ(block->GetResistance(DamageType::Electric), 1.0f) << "no entry counts 1";
    // With the material gone from the cache, the next answer can only come from what the block
    // kept at its first lookup.
    Cache::Manager().RemoveEntity<Material>(2);
    EXPECT_EQ(block->GetResistance(DamageType::Fire), 0.5f) << "kept in the block";

    block->SetMaterialId(1);
    EXPECT_EQ(block->GetResistance(DamageType::Fire), 1.0f) << "another material is looked up anew";
    // Setting the id drops the kept material even when the block has used that id before. Material
    // 2 was removed above, so the new lookup fails and throws instead of falling back to 1.
    block->SetMaterialId(2);
    EXPECT_THROW(block->GetResistance(DamageType::Fire), EntitiesNotFoundException);
}

} // namespace
