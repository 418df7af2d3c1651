/*
 * Checks the fortress model: the JSON form of a nested design, slot prices, the small rules on
 * ownership, validation and composition, and the resistances averaged over a design's blocks.
 * Builder functions assemble a tree of elements in which groups hold further elements and joints
 * refer to other elements by id. The resistance tests also need the static Cache, because an
 * element names its block by id and the block names its material by id; their fixture fills the
 * Cache and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "engine/core/Debug.h"
#include "models/staticdata/Block.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/fortress/FortressHealthParameters.h"
#include "models/json/Json.h"
#include "models/staticdata/Material.h"
#include "models/player/PlayerFull.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::FakeCachedEntityConnection;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

// The id identifies the element within its design, while elementId says which kind of block, joint
// or animal it is. Two blocks of one design can therefore share elementId 10 and still be told
// apart.
BuildingElement Element(BuildingElementType type, std::int32_t id, std::int32_t elementId, float x, float y) {
    BuildingElement element;
    element.Type = type;
    element.SetId(id);
    element.ElementId = elementId;
    element.OffsetX = x;
    element.OffsetY = y;
    return element;
}

BuildingElement BlockAt(std::int32_t id, std::int32_t blockId, float x, float y) {
    BuildingElement element = Element(BuildingElementType::Block, id, blockId, x, y);
    element.SetName("BB_" + std::to_string(blockId));
    return element;
}

BuildingElement JointBetween(std::int32_t id, std::int32_t jointId, std::int32_t a, std::int32_t b) {
    BuildingElement element = Element(BuildingElementType::Joint, id, jointId, 0.5f, 0.25f);
    element.SetName("J_" + std::to_string(jointId));
    // These are ids of elements in the design, not of block types, and they reach into groups: the
    // hinge in SampleDesign links elements 3 and 4 two levels down.
    element.LinkedBodyA = a;
    element.LinkedBodyB = b;
    return element;
}

// Groups have id 0 and carry their number as the element id. The children are taken by value and
// moved in, so a nested call builds the tree from the inside out.
BuildingElement Group(std::int32_t number, std::vector<BuildingElement> children) {
    BuildingElement group = Element(BuildingElementType::Group, 0, number, 3, 1.5f);
    group.SetName("GR_" + std::to_string(number));
    group.Elements = std::move(children);
    return group;
}

BuildingElement AnimalAt(AnimalType type, float x) {
    // The animal type itself serves as the element id, so Tall is stored as 3.
    BuildingElement animal = Element(BuildingElementType::Animal, 0, static_cast<std::int32_t>(type), x, 2.75f);
    animal.SetName("AN" + std::to_string(static_cast<int>(type)));
    return animal;
}

// Blocks 1 to 4 inside two nested groups, a fixed joint (id 1) and a hinge (id 2, with its
// setting) between them, and the three animals.
FortressFull SampleDesign() {
    FortressFull fortress;
    fortress.SetId(42);
    fortress.SetName("Cliff keep");
    fortress.SetBasePrice(Currency(vx::Decimal(1500), std::nullopt));
    fortress.SetRowVersion(7001);
    fortress.OwnerId = 9;
    fortress.SellerName = "Builder";
    // This value, the ratio and the offsets have exact binary forms, so rounding plays no part
    // when the JSON texts are compared.
    fortress.Value = 8123.5f;
    fortress.Category = FortressCategory::Keep;
    fortress.ServerSideValidation = FortressServerSideValidationOutcome::DeprecatedElements;
    fortress.Status = FortressSaleStatus::OnSale;
    fortress.OvercrowdedRatio = 0.125f;
    fortress.Ratings = std::make_shared<FortressRatings>();
    fortress.Ratings->FortressId = 42;
    // A rating of zero is set on purpose, to show that a zero is written and not dropped as if it
    // were unset.
    fortress.Ratings->StyleRating = 0;
    fortress.Ratings->GamesPlayed = 12;
    fortress.Ratings->GamesWon = 5;

    BuildingElement hinge = JointBetween(6, 2, 3, 4);
    hinge.CustomParameter = 35;
    BuildingElement flipped = BlockAt(4, 11, -1.5f, 0.75f);
    flipped.FlipX = true;
    flipped.RotationZ = 270;
    flipped.IsCustom = true;
    fortress.Elements = std::vector<BuildingElement>{
        BlockAt(1, 10, 0, 0),
        Group(1, {BlockAt(2, 10, 1, 0), Group(2, {BlockAt(3, 11, 0, 1), flipped, hinge})}),
        JointBetween(5, 1, 1, 2),
        AnimalAt(AnimalType::Small, -2), AnimalAt(AnimalType::Fat, 0), AnimalAt(AnimalType::Tall, 2)};
    return fortress;
}

TEST(FortressDesignTest, DesignRoundTripsThroughJsonUnchanged) {
    const std::string json = ToJson(SampleDesign());
    const FortressFull read = ParseJson<FortressFull>(json);
    // Comparing the two texts covers every field that is written. A field missing from both would
    // go unnoticed, which is why some values are also checked one by one below.
    EXPECT_EQ(ToJson(read), json);

    // ASSERT stops the test here if the elements were not read, since the next lines dereference
    // them.
    ASSERT_TRUE(read.CompositionLoaded());
    // The path to the hinge is element 1, the outer group, then its child 1, the inner group, then
    // child 2 of that.
    const auto& inner = *(*read.Elements)[1].Elements;
    const BuildingElement& hinge = (*inner[1].Elements)[2];
    EXPECT_EQ(hinge.Type, BuildingElementType::Joint);
    EXPECT_EQ(hinge.CustomParameter, 35);
    EXPECT_EQ(hinge.LinkedBodyB, 4);
    EXPECT_EQ((*read.Elements)[5].ElementId, 3);
    // An element without children carries none, rather than an empty list.
    EXPECT_FALSE((*read.Elements)[0].Elements.has_value());
    EXPECT_EQ(json.find("\"Elements\":[]"), std::string::npos);
    EXPECT_NE(json.find("\"StyleRating\":0"), std::string::npos);
    // IsValidated is worked out from other fields and must not appear in the stored design.
    EXPECT_EQ(json.find("IsValidated"), std::string::npos);
}

TEST(FortressDesignTest, SlotPrices) {
    struct Case {
        std::int32_t owned;
        std::optional<int> coins;
        int gems;
    };
    // Each row gives the slots already owned and the price of the next one. No coins means that
    // gems are the only way to pay, which holds from 5 owned slots on.
    const Case design[] = {{2, 1000, 10}, {3, 5000, 50}, {4, 10000, 100}, {5, std::nullopt, 100}, {9, std::nullopt, 100}};
    for (const Case& c : design) {
        const Currency price = Fortress::GetDesignSlotPrice(c.owned);
        EXPECT_EQ(price.Coins(), c.coins ? std::optional(vx::Decimal(*c.coins)) : std::nullopt) << c.owned;
        EXPECT_EQ(price.Gems(), vx::Decimal(c.gems)) << c.owned;
    }
    // One owned slot lies below the range that has a price, so the call throws rather than
    // returning a price of zero.
    EXPECT_THROW(Fortress::GetDesignSlotPrice(1), vx::ArgumentOutOfRangeException);

    // Below the free slots (none at all included) the first pack is priced.
    const Case purchase[] = {{0, 10000, 50}, {1, 10000, 50}, {4, 10000, 50}, {7, 10000, 50}, {8, std::nullopt, 100},
                             {12, std::nullopt, 150}, {100, std::nullopt, 200}};
    for (const Case& c : purchase) {
        const auto [price, pack] = Fortress::GetPurchaseSlotPrice(c.owned);
        EXPECT_EQ(price.Coins(), c.coins ? std::optional(vx::Decimal(*c.coins)) : std::nullopt) << c.owned;
        EXPECT_EQ(price.Gems(), vx::Decimal(c.gems)) << c.owned;
        EXPECT_EQ(pack, 4);
    }
    EXPECT_THROW(Fortress::GetPurchaseSlotPrice(-1), vx::ArgumentOutOfRangeException);
}

TEST(FortressDesignTest, SummaryRules) {
    Fortress fortress;
    fortress.Category = FortressCategory::Keep;
    fortress.ServerSideValidation = FortressServerSideValidationOutcome::ExcessiveValue;
    EXPECT_FALSE(fortress.IsValidated());
    fortress.ServerSideValidation = FortressServerSideValidationOutcome::CorrectlyValidated;
    EXPECT_TRUE(fortress.IsValidated());

    PlayerFull player;
    player.SetId(9);
    // No owner has been set yet, so even a player with a valid id does not match.
    EXPECT_FALSE(fortress.IsOwnedBy(&player));
    fortress.OwnerId = 9;
    EXPECT_TRUE(fortress.IsOwnedBy(&player));
    EXPECT_THROW(fortress.IsOwnedBy(nullptr), vx::ArgumentNullException);

    // With no games played there is nothing to divide by, and the share of wins reads as one half.
    EXPECT_FLOAT_EQ(FortressRatings().WinPercentage(), 0.5f);

    Composition composition;
    composition.RaceId = 1;
    composition.WeaponsIds = std::map<AnimalType, std::int32_t>{{AnimalType::Small, 3}, {AnimalType::Tall, 4}};
    // A race counts as configured only once a skin is chosen too, and the weapons only when all
    // three animals have one; Fat is still missing here.
    EXPECT_FALSE(composition.IsRaceConfigured());
    EXPECT_FALSE(composition.AreWeaponsConfigured());
    composition.SkinId = 10;
    (*composition.WeaponsIds)[AnimalType::Fat] = 5;
    EXPECT_TRUE(composition.IsRaceConfigured());
    EXPECT_TRUE(composition.AreWeaponsConfigured());
    const std::string json = ToJson(composition);
    // Fat was added last but stands in the middle, because the map is ordered by animal type and
    // not by insertion.
    EXPECT_NE(json.find("\"WeaponsIds\":{\"Small\":3,\"Fat\":5,\"Tall\":4}"), std::string::npos) << json;
    EXPECT_EQ(json.find("IsFortressConfigured"), std::string::npos) << json;

    // A single integer carries all three settings, and packing them again must give the same
    // number.
    const auto decoded = FortressHealthParameters::Deserialize(1150);
    EXPECT_EQ(decoded.Threshold, 50);
    EXPECT_EQ(decoded.Objective, FortressHealthParameters::DamageObjective::MoreThan);
    EXPECT_EQ(decoded.Target, FortressHealthParameters::TargetFortress::Opponent);
    EXPECT_EQ(decoded.Serialize(), 1150);
}

class FortressResistancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto plain = std::make_shared<Material>();
        plain->SetId(1);
        auto fireproof = std::make_shared<Material>();
        fireproof->SetId(2);
        // A resistance is a factor on a scale where 1.0 is the neutral value; the plain material
        // lists none and counts as 1.0 for each type.
        fireproof->Resistances = {{DamageType::Fire, 0.5f}, {DamageType::Explosion, 0.25f}};
        auto wood = std::make_shared<Block>();
        wood->SetId(10);
        wood->SetMaterialId(1);
        auto stone = std::make_shared<Block>();
        stone->SetId(11);
        stone->SetMaterialId(2);
        // Both sets are registered because the averages follow each block to its material: 10
        // leads to material 1 and 11 to material 2.
        Cache::Initialize({std::make_shared<FakeCachedEntityConnection<Block>>(std::vector{wood, stone}),
                           std::make_shared<FakeCachedEntityConnection<Material>>(std::vector{plain, fireproof})},
                          {}, true);
    }
    void TearDown() override { Cache::Clear(); }
};

TEST_F(FortressResistancesTest, AveragesOverEveryBlockOfTheTree) {
    FortressFull fortress;
    fortress.Elements = std::vector<BuildingElement>{BlockAt(1, 10, 0, 0), Group(1, {BlockAt(2, 11, 0, 1)}), JointBetween(3, 1, 1, 2)};
    EXPECT_EQ(fortress.BlockCount(), 2);
    // Block 10 counts 1.0 and block 11, found inside the group, 0.5, so fire averages (1.0 + 0.5)
    // / 2 = 0.75. Explosion gives (1.0 + 0.25) / 2 = 0.625, and the joint is not counted as a
    // block.
    EXPECT_FLOAT_EQ(fortress.Resistances().at(DamageType::Fire), 0.75f);
    EXPECT_FLOAT_EQ(fortress.Resistances().at(DamageType::Electric), 1.0f);
    EXPECT_FLOAT_EQ(fortress.Resistances().at(DamageType::Explosion), 0.625f);
    EXPECT_FALSE(fortress.Resistances().contains(DamageType::Impact));
}

TEST_F(FortressResistancesTest, DesignWithoutBlocksHasFiniteAverages) {
    FortressFull fortress;
    fortress.Elements = std::vector<BuildingElement>{AnimalAt(AnimalType::Small, 0), Group(1, {})};
    EXPECT_EQ(fortress.BlockCount(), 0);
    // Dividing by a count of zero would give NaN or infinity, so a design without blocks reports
    // the neutral 1.0 for its three damage types.
    for (const auto& [type, average] : fortress.Resistances()) EXPECT_EQ(average, 1.0f) << ToString(type);
    EXPECT_EQ(fortress.Resistances().size(), 3u);

    // Here the elements were never set at all, which must behave like a design with no blocks.
    FortressFull unloaded;
    EXPECT_EQ(unloaded.BlockCount(), 0);
    EXPECT_TRUE(std::isfinite(unloaded.Resistances().at(DamageType::Fire)));
}

TEST_F(FortressResistancesTest, MissingBlockIsLoggedAndKeepsWhatWasCounted) {
    Engine::Debug::SetConsoleOutput(false);
    FortressFull fortress;
    // Block 99 is not in the Cache. The block before it stays counted, but no averages are given
    // for a design that could be read only in part.
    fortress.Elements = std::vector<BuildingElement>{BlockAt(1, 10, 0, 0), BlockAt(2, 99, 0, 1)};
    EXPECT_EQ(fortress.BlockCount(), 1);
    EXPECT_TRUE(fortress.Resistances().empty());
    // The switch is static, so it is turned back on for later tests. The checks above use EXPECT,
    // which does not leave the test on failure, so this line is still reached.
    Engine::Debug::SetConsoleOutput(true);

    fortress.Elements->pop_back();
    EXPECT_EQ(fortress.BlockCount(), 1);
    // Resetting the count comes before the averages are read again; with block 10 alone, fire is
    // then 1.0 instead of missing.
    fortress.ResetBlockCount();
    EXPECT_FLOAT_EQ(fortress.Resistances().at(DamageType::Fire), 1.0f);
}

} // namespace
