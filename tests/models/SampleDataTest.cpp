/*
 * Checks the sample files of the static game data, both record by record and across files. The
 * first test walks a table with one entry per type; each entry runs `CheckFile`, which does the
 * checks common to all types and then hands the records to a callback for the checks special to
 * that type. Callbacks load further files where records refer to each other by id, so the chain
 * from weapon to shot to projectile to material is followed link by link. The second test does the
 * same for blocks, their materials and their categories.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/json/Json.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/data/SampleData.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

// Reads and parses the file anew at each call and returns the records by value. Callers keep the
// vector in a local variable for as long as they use pointers into it.
template <class T>
std::vector<T> Load(const char* type) {
    return ParseJson<std::vector<T>>(Vexlings::Testing::ReadSampleFile(type));
}

// Gives a pointer into `records`, valid only while that vector lives and is not changed, or null
// when no record has the name. With several records of one name the first wins. A record without a
// name matches nothing.
template <class T>
const T* Named(const std::vector<T>& records, const std::string& name) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const T& r) { return r.Name() == name; });
    return found == records.end() ? nullptr : &*found;
}

// Same contract as `Named`: a pointer into the vector, or null. Ids are checked to be unique in
// `CheckFile`, so there is at most one match in a good file.
template <class T>
const T* WithId(const std::vector<T>& records, std::int32_t id) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const T& r) { return r.Id() == id; });
    return found == records.end() ? nullptr : &*found;
}

// One row of the table. The `std::function` hides the record type, which lets rows for different
// types stand in one array.
struct SampleFile {
    // Used as the label in failure messages; the file to load is named again inside `check`.
    const char* type;
    // Loads the file, checks its records and returns how many there are.
    std::function<std::size_t()> check;
};

// Every record of the file parses, has a unique id and writes back to a text that reads again to
// the same record.
template <class T>
std::size_t CheckFile(const char* type, const std::function<void(const std::vector<T>&)>& named) {
    const std::vector<T> records = Load<T>(type);
    std::set<std::int32_t> ids;
    for (const T& record : records) {
        SCOPED_TRACE(record.ToString());
        // `insert` reports false in `second` when the id is already in the set.
        EXPECT_TRUE(ids.insert(record.Id()).second) << "duplicate id";
        EXPECT_TRUE(record.Name().has_value() && !record.Name()->empty()) << "record without a name";
        const std::string written = ToJson(record);
        // Compares two written texts, so the record types need no equality operator. The file's
        // own text is not compared, which leaves room for defaults filled in while reading, such
        // as the goats' modifier below.
        EXPECT_EQ(ToJson(ParseJson<T>(written)), written);
    }
    // The callback returns nothing, as the fatal `ASSERT_` macros require. A fatal failure leaves
    // only the callback: the count is still returned and the remaining files are still checked.
    named(records);
    return records.size();
}

TEST(SampleDataTest, EveryStaticTypeParsesFromItsServerFileAndRoundTrips) {
    const SampleFile files[] = {
        {"Material",
         [] {
             return CheckFile<Material>("Material", [](const std::vector<Material>& all) {
                 // `CheckFile` does not require unique names, so the names looked up here are
                 // counted: exactly one record each.
                 for (const char* name : {"Organic", "Hard plastic"}) {
                     SCOPED_TRACE(name);
                     EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const Material& m) { return m.Name() == name; }), 1);
                 }
                 const Material* organic = Named(all, "Organic");
                 ASSERT_NE(organic, nullptr);
                 EXPECT_EQ(organic->Type, MaterialType::Organic);
                 EXPECT_GT(organic->Density, 0.0f);
                 EXPECT_LT(organic->Resistances.at(DamageType::Fire), 1.0f); // burns
                 EXPECT_EQ(Named(all, "Hard plastic")->Type, MaterialType::HardPlastic);
                 // Bodies without a record of their own use material 0.
                 EXPECT_NE(WithId(all, 0), nullptr);
             });
         }},
        {"Block",
         [] {
             return CheckFile<Block>("Block", [](const std::vector<Block>& all) {
                 const Block* crate = Named(all, "Weak Crate");
                 ASSERT_NE(crate, nullptr);
                 EXPECT_TRUE(crate->IsFree());
                 EXPECT_GT(crate->MaxDurability, 0.0f);
                 // The samples cover both ways a block's value can apply, an added amount here and
                 // a percentage below, and also a negative value.
                 EXPECT_EQ(crate->ValueApplicationMode(), FortressValueApplicationMode::AddValue);
                 EXPECT_FALSE(crate->MaxAllowedAmount().has_value()); // null in the data
                 EXPECT_EQ(Named(all, "Ceramic Vase")->ValueApplicationMode(), FortressValueApplicationMode::PercentageChange);
                 EXPECT_LT(Named(all, "Flower Pot")->TotalValue(), 0.0f);
                 // Retired records stay in the file and are marked as deprecated.
                 EXPECT_EQ(Named(all, "Old Crate")->Availability(), EntityAvailability::Deprecated);
             });
         }},
        {"BlockCategory",
         [] {
             return CheckFile<BlockCategory>("BlockCategory", [](const std::vector<BlockCategory>& all) {
                 const BlockCategory* materials = Named(all, "Materials");
                 const BlockCategory* hardWood = Named(all, "Hard wood");
                 ASSERT_NE(materials, nullptr);
                 ASSERT_NE(hardWood, nullptr);
                 // A top category has no parent. The link between parent and child is stored on
                 // both sides, as the child's parent id and in the parent's list, and the two must
                 // agree.
                 EXPECT_FALSE(materials->ParentCategoryId.has_value());
                 EXPECT_EQ(hardWood->ParentCategoryId, materials->Id());
                 EXPECT_NE(std::find(materials->SubcategoriesIds.begin(), materials->SubcategoriesIds.end(), hardWood->Id()),
                           materials->SubcategoriesIds.end());
                 // The block list comes from another file, and `crate` points into it, so the
                 // vector has to stay in scope until the last check.
                 const std::vector<Block> blocks = Load<Block>("Block");
                 const Block* crate = Named(blocks, "Weak Crate");
                 ASSERT_NE(crate, nullptr);
                 EXPECT_NE(std::find(hardWood->BlocksIds.begin(), hardWood->BlocksIds.end(), crate->Id()), hardWood->BlocksIds.end());
             });
         }},
        {"Joint",
         [] {
             return CheckFile<Joint>("Joint", [](const std::vector<Joint>& all) {
                 // At least one joint of each of these types must exist, and the first one found
                 // must have durability.
                 for (JointType type : {JointType::Fixed, JointType::Hinge}) {
                     SCOPED_TRACE(ToString(type));
                     const auto found = std::find_if(all.begin(), all.end(), [&](const Joint& j) { return j.Type == type; });
                     ASSERT_NE(found, all.end());
                     EXPECT_GT(found->MaxDurability(), 0.0f);
                 }
                 const Joint* hinge = Named(all, "Hinge");
                 ASSERT_NE(hinge, nullptr);
                 EXPECT_EQ(hinge->Type, JointType::Hinge);
                 // The strength is optional: the hinge has it, the nail must not.
                 EXPECT_TRUE(hinge->MovingPartsStrength.has_value());
                 EXPECT_FALSE(Named(all, "Nail")->MovingPartsStrength.has_value());
             });
         }},
        {"Race",
         [] {
             return CheckFile<Race>("Race", [](const std::vector<Race>& all) {
                 EXPECT_EQ(all.size(), 10u);
                 for (const Race& race : all) {
                     SCOPED_TRACE(race.ToString());
                     ASSERT_TRUE(race.SkinsIds.has_value());
                     // A race's default skin has ten times the race's id, so race 5 must list skin
                     // 50.
                     EXPECT_NE(std::find(race.SkinsIds->begin(), race.SkinsIds->end(), race.Id() * 10), race.SkinsIds->end());
                     ASSERT_TRUE(race.SpecialMove.has_value());
                     EXPECT_FALSE(race.SpecialMove->Name.empty());
                     EXPECT_GT(race.SpecialMove->MaxPower, 0.0f);
                     // The power needed for the special move must lie within the most it can hold;
                     // equal is allowed.
                     EXPECT_LE(race.SpecialMove->PowerRequiredToActivate, race.SpecialMove->MaxPower);
                     ASSERT_TRUE(race.AnimalNames.has_value());
                     EXPECT_EQ(race.AnimalNames->size(), 3u);
                     EXPECT_GT(race.HitPointsModifier, 0.0f);
                 }
                 // The data gives the goats' modifier as 0.0, which leaves the constructor's 1.
                 EXPECT_EQ(Named(all, "Goats")->HitPointsModifier, 1.0f);
                 EXPECT_EQ(Named(all, "Pigs")->SpecialMove->PowerPerAction, 100.0f);
                 EXPECT_EQ(Named(all, "Turtles")->DefaultHabitat, Habitat::Tropical);
             });
         }},
        {"Skin",
         [] {
             return CheckFile<Skin>("Skin", [](const std::vector<Skin>& all) {
                 ASSERT_NE(WithId(all, 0), nullptr);
                 // The asset layer keys race dressing by skin names: the generic skin and every
                 // race's default skin are "Naked", the others one word.
                 EXPECT_EQ(WithId(all, 0)->Name(), "Naked");
                 for (const Skin& skin : all) {
                     SCOPED_TRACE(skin.Id());
                     // Checked in both directions: ids 0, 10, 20 and so on must be "Naked", and an
                     // id such as 51 must not be.
                     EXPECT_EQ(skin.Name() == "Naked", skin.Id() % 10 == 0);
                     // Spaces, underscores and bars are ruled out in skin names.
                     EXPECT_EQ(skin.Name()->find_first_of(" _|"), std::string::npos);
                 }
                 for (const Race& race : Load<Race>("Race")) {
                     SCOPED_TRACE(race.ToString());
                     // A race without a skin list counts as having none here; that the list exists
                     // is checked with the races.
                     for (std::int32_t skinId : race.SkinsIds.value_or(std::vector<std::int32_t>{})) {
                         EXPECT_NE(WithId(all, skinId), nullptr) << skinId;
                         // Integer division gives the owning race: skins 70 to 79 belong to race
                         // 7, which leaves room for ten skins per race.
                         EXPECT_EQ(skinId / 10, race.Id());
                     }
                     const Skin* defaultSkin = WithId(all, race.Id() * 10);
                     ASSERT_NE(defaultSkin, nullptr);
                     EXPECT_EQ(defaultSkin->PitchModifiers.size(), 3u);
                 }
             });
         }},
        {"Weapon",
         [] {
             return CheckFile<Weapon>("Weapon", [](const std::vector<Weapon>& all) {
                 // Loaded once before the loop, so that each weapon's shot ids can be looked up in
                 // it.
                 const std::vector<Shot> shots = Load<Shot>("Shot");
                 for (const char* name : {"Street Cannon", "Plunger", "Chicken gun"}) {
                     SCOPED_TRACE(name);
                     ASSERT_NE(Named(all, name), nullptr);
                 }
                 EXPECT_EQ(Named(all, "Chicken gun")->ShotsIds.size(), 3u);
                 EXPECT_EQ(Named(all, "Street Cannon")->Damage.MainDamageType(), DamageType::Impact);
                 // The battle draws display weapons among ids 2 to 12.
                 for (std::int32_t id = 2; id <= 12; ++id) EXPECT_NE(WithId(all, id), nullptr) << id;
                 for (const Weapon& weapon : all) {
                     SCOPED_TRACE(weapon.ToString());
                     // An empty list would make the id loop below pass without checking anything,
                     // so at least one shot is required first.
                     EXPECT_FALSE(weapon.ShotsIds.empty());
                     EXPECT_GT(weapon.Damage.TotalPower(), 0.0f);
                     for (std::int32_t shotId : weapon.ShotsIds) EXPECT_NE(WithId(shots, shotId), nullptr) << shotId;
                 }
             });
         }},
        {"Shot",
         [] {
             return CheckFile<Shot>("Shot", [](const std::vector<Shot>& all) {
                 const std::vector<Projectile> projectiles = Load<Projectile>("Projectile");
                 for (const Shot& shot : all) {
                     SCOPED_TRACE(shot.ToString());
                     // The next link of the chain: the projectile must exist in its own file, as
                     // its material must in the projectile checks.
                     EXPECT_NE(WithId(projectiles, shot.ProjectileId), nullptr);
                     EXPECT_GT(shot.PowerModifier, 0.0f);
                     // No shot may be left with an unknown trajectory after reading, whatever the
                     // data gave.
                     EXPECT_NE(shot.Trajectory, TrajectoryType::Unknown);
                 }
                 // Given as 0 in the data, read as Normal.
                 EXPECT_EQ(Named(all, "Slingshot shot")->Trajectory, TrajectoryType::Normal);
                 EXPECT_EQ(Named(all, "Chicken gun shot 3")->Delay, 0.5f);
             });
         }},
        {"Projectile",
         [] {
             return CheckFile<Projectile>("Projectile", [](const std::vector<Projectile>& all) {
                 const std::vector<Material> materials = Load<Material>("Material");
                 for (const Projectile& projectile : all) {
                     SCOPED_TRACE(projectile.ToString());
                     EXPECT_NE(WithId(materials, projectile.MaterialId()), nullptr);
                     EXPECT_GT(projectile.DensityModifier(), 0.0f);
                 }
                 // The whole list is compared, so exactly this one behaviour, spelled as a full
                 // type name, is expected.
                 EXPECT_EQ(Named(all, "Boomerang")->Behaviors,
                           std::vector<std::string>{"Vexlings.Scripts.Battlefield.ProjectileBehaviours.Boomerang"});
             });
         }},
        {"ColorSet",
         [] {
             return CheckFile<ColorSet>("ColorSet", [](const std::vector<ColorSet>& all) {
                 const ColorSet* royal = Named(all, "Royal");
                 ASSERT_NE(royal, nullptr);
                 // Different colours on purpose: reading both from the same member would fail
                 // here.
                 EXPECT_NE(royal->MainColor, royal->SecondaryColor);
             });
         }},
        {"Banner", [] { return CheckFile<Banner>("Banner", [](const std::vector<Banner>& all) { EXPECT_NE(Named(all, "Plain"), nullptr); }); }},
        {"RuleModifier",
         [] {
             return CheckFile<RuleModifier>("RuleModifier", [](const std::vector<RuleModifier>& all) {
                 // The numeric value of a flag is the id of its record, so a flag of value 4 would
                 // need record 4. `None` stands for no rule and has no record.
                 for (RuleModifiers flag : vx::GetValues<RuleModifiers>()) {
                     if (flag == RuleModifiers::None) continue;
                     SCOPED_TRACE(ToString(flag));
                     const RuleModifier* rule = WithId(all, static_cast<std::int32_t>(flag));
                     ASSERT_NE(rule, nullptr);
                     EXPECT_EQ(rule->RuleId(), flag);
                 }
                 // One less than the enum's values because of `None`. As ids are unique and each
                 // flag was found above, equal counts also mean that there are no records beyond
                 // the flags.
                 EXPECT_EQ(all.size(), vx::GetValues<RuleModifiers>().size() - 1);
             });
         }},
    };
    for (const SampleFile& file : files) {
        SCOPED_TRACE(file.type);
        // An empty file would pass the loops over its records unnoticed, so each file must hold at
        // least one.
        EXPECT_GT(file.check(), 0u);
    }
}

// Follows the ids stored in each block to the records they name.
TEST(SampleDataTest, BlocksPointAtExistingMaterialsAndCategories) {
    const std::vector<Material> materials = Load<Material>("Material");
    const std::vector<BlockCategory> categories = Load<BlockCategory>("BlockCategory");
    for (const Block& block : Load<Block>("Block")) {
        SCOPED_TRACE(block.ToString());
        EXPECT_NE(WithId(materials, block.MaterialId()), nullptr);
        EXPECT_GT(block.TotalWeight, 0.0f);
        // Width and height are whole numbers, so the smallest block allowed is 1 by 1.
        EXPECT_GT(block.Width, 0);
        EXPECT_GT(block.Height, 0);
        // A block may have no category list at all, and then there is nothing to check.
        for (std::int32_t categoryId : block.CategoriesIds.value_or(std::vector<std::int32_t>{})) {
            const BlockCategory* category = WithId(categories, categoryId);
            ASSERT_NE(category, nullptr) << categoryId;
            // The link is stored twice, in the block and in the category, so a block added to the
            // data has to be entered in both places.
            EXPECT_NE(std::find(category->BlocksIds.begin(), category->BlocksIds.end(), block.Id()), category->BlocksIds.end());
        }
    }
}

} // namespace
