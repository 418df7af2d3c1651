/*
 * Checks the static data records one by one: what their JSON form reads, writes and leaves out,
 * and the values they compute themselves. Many tests send a text through ParseJson, ToJson or
 * both, because a default set by a constructor, a zero in the text and an absent member can give
 * different results. Others look at computed figures such as the main damage type, the value of a
 * material and the start of the free week. The last test filters behaviour names through a
 * registry and reads the warnings from a captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/DamageDistribution.h"
#include "models/staticdata/Joint.h"
#include "models/json/Json.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/PhysicalModifier.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/json/TypeDescriptor.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::Battlefield::Core::CustomBehaviourRegistry;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

// One row of the table below; the check is a function so that it runs inside the loop, under the
// trace that names the row.
struct DefaultCase {
    const char* name;
    std::function<void()> check;
};

// A member that is absent or skipped keeps what the constructor set, here 1 or Normal. Whether a
// zero in the text is skipped depends on how it is written: 0.0 is skipped for a float member,
// while the integer 0 is stored.
TEST(StaticRecordsTest, ConstructorDefaultsThatAreNotZeroSurviveAZeroInTheData) {
    const DefaultCase cases[] = {
        {"race without modifier", [] { EXPECT_EQ(ParseJson<Race>(R"({"id":1})").HitPointsModifier, 1.0f); }},
        {"race modifier 0.0 is the float default: skipped",
         [] { EXPECT_EQ(ParseJson<Race>(R"({"hitPointsModifier":0.0})").HitPointsModifier, 1.0f); }},
        {"race modifier 0 is an integer: it sets 0",
         [] { EXPECT_EQ(ParseJson<Race>(R"({"hitPointsModifier":0})").HitPointsModifier, 0.0f); }},
        {"race stored with modifier 0 reads back as 1",
         [] {
             Race race;
             // A zero does not survive the round trip. The writer leaves out members that hold
             // zero, so the reader finds nothing and the constructor's 1 remains.
             race.HitPointsModifier = 0;
             EXPECT_EQ(ParseJson<Race>(ToJson(race)).HitPointsModifier, 1.0f);
         }},
        {"shot without trajectory", [] { EXPECT_EQ(ParseJson<Shot>("{}").Trajectory, TrajectoryType::Normal); }},
        {"shot trajectory 0 stays Normal",
         [] { EXPECT_EQ(ParseJson<Shot>(R"({"trajectory":0})").Trajectory, TrajectoryType::Normal); }},
        {"shot stored Unknown reads back Normal",
         [] {
             Shot shot;
             // Unknown takes the same path as the zero modifier above: it is lost in the text and
             // comes back as the constructor's value.
             shot.Trajectory = TrajectoryType::Unknown;
             EXPECT_EQ(ParseJson<Shot>(ToJson(shot)).Trajectory, TrajectoryType::Normal);
         }},
        {"shot trajectory 2", [] { EXPECT_EQ(ParseJson<Shot>(R"({"trajectory":2})").Trajectory, TrajectoryType::Straight); }},
        {"block value mode 0 leaves AddValue",
         [] {
             EXPECT_EQ(ParseJson<Block>(R"({"valueApplicationMode":0})").ValueApplicationMode(),
                       FortressValueApplicationMode::AddValue);
         }},
        {"block value mode 4",
         [] {
             EXPECT_EQ(ParseJson<Block>(R"({"valueApplicationMode":4})").ValueApplicationMode(),
                       FortressValueApplicationMode::PercentageChange_HorizontalProximityBased);
         }},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// The lists and names that the data may leave out keep "not given" apart from "given empty", so
// a record writes back as the server sent it.
TEST(StaticRecordsTest, ListsTheDataMayLeaveOutWriteBackAsTheyCame) {
    struct Case {
        const char* member;
        std::function<std::string(const std::string&)> roundTrip; // JSON in, JSON out
        const char* given;                                        // a non-empty value
    };
    // The argument serves only to name the record type. The inner lambda uses it inside decltype
    // alone, so it captures nothing and stays valid after the outer one returns.
    auto through = [](auto record) {
        return [](const std::string& json) { return ToJson(ParseJson<decltype(record)>(json)); };
    };
    const Case cases[] = {
        {"CategoriesIds", through(Block{}), "[3,4]"},    {"SkinsIds", through(Race{}), "[10,11]"},
        {"SpecialBlocksIds", through(Race{}), "[7]"},    {"SpecialWeaponsIds", through(Race{}), "[8]"},
        {"AnimalNames", through(Race{}), R"({"Small":"Pip"})"}, {"Behaviors", through(Shot{}), R"(["A.B"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string name = c.member;
        const bool isNames = name == "AnimalNames";
        // The names form a JSON object and the other members are arrays, so "empty" is written
        // differently for them.
        const std::string empty = isNames ? "{}" : "[]";
        auto member = [&](const std::string& value) { return "\"" + name + "\":" + value; };
        EXPECT_EQ(c.roundTrip("{\"Id\":1}").find(name), std::string::npos) << "not given: not written";
        // An explicit null counts as not given and is dropped on writing, unlike the empty value
        // in the next check.
        EXPECT_EQ(c.roundTrip("{\"Id\":1," + member("null") + "}").find(name), std::string::npos);
        EXPECT_NE(c.roundTrip("{\"Id\":1," + member(empty) + "}").find(member(empty)), std::string::npos);
        EXPECT_NE(c.roundTrip("{\"Id\":1," + member(c.given) + "}").find(member(c.given)), std::string::npos);
    }
    EXPECT_FALSE(ParseJson<Race>(R"({"Id":1})").SkinsIds.has_value());
    ASSERT_TRUE(ParseJson<Race>(R"({"Id":1,"SkinsIds":[]})").SkinsIds.has_value());
    // A shot without a list of behaviours yields an empty result even though the list itself holds
    // no value.
    EXPECT_TRUE(ParseJson<Shot>(R"({"Id":1})").KnownBehaviors(CustomBehaviourRegistry{}).empty());
}

TEST(StaticRecordsTest, InterfaceMembersTravelUnderTheirOwnNamesAndComputedOnesAreWrittenOnly) {
    // The members are spelled in mixed case on purpose: "densityModifier" and "DURABILITYMODIFIER"
    // must both reach their fields.
    const Block block = ParseJson<Block>(
        R"({"Id":7,"MaterialId":4,"densityModifier":1.5,"DURABILITYMODIFIER":0.5,"TotalValue":-3.5,"maxAllowedAmount":0,)"
        R"("availability":1,"rowVersion":99})");
    EXPECT_EQ(block.Id(), 7);
    EXPECT_EQ(block.MaterialId(), 4);
    EXPECT_EQ(block.DensityModifier(), 1.5f);
    EXPECT_EQ(block.DurabilityModifier(), 0.5f);
    EXPECT_EQ(block.TotalValue(), -3.5f);
    // For an optional member, 0 and "no limit given" are different, so the zero must not be
    // skipped as it is for a plain one.
    EXPECT_EQ(block.MaxAllowedAmount(), 0); // an optional number holding 0 is present
    EXPECT_EQ(block.Availability(), EntityAvailability::Deprecated);
    EXPECT_EQ(block.RowVersion(), 99);
    // The question is put through the interface, as code that handles blocks and joints alike
    // would do; the answer is not part of the JSON.
    EXPECT_FALSE(static_cast<const IFortressCostElement&>(block).IsJoint());
    EXPECT_EQ(ToJson(block).find("IsJoint"), std::string::npos);

    Joint joint;
    joint.PullResistance = 10;
    joint.TorqueResistance = 5;
    const std::string json = ToJson(joint);
    // 4 * (10 + 5) = 60, computed from the two resistances when the joint is written.
    EXPECT_NE(json.find(R"("MaxDurability":60)"), std::string::npos) << json;
    EXPECT_EQ(json.find("ValueApplicationMode"), std::string::npos) << json;
    const IFortressCostElement& element = joint;
    EXPECT_TRUE(element.IsJoint());
    // A joint answers with a fixed mode through the interface, although its JSON has no such
    // member.
    EXPECT_EQ(element.ValueApplicationMode(), FortressValueApplicationMode::AddValue);
    // Written, never read back: a changed number in the text does not reach the record.
    const Joint read = ParseJson<Joint>(R"({"pullResistance":1,"maxDurability":1000})");
    // The result is 4 * (1 + 0), from the pull resistance in the text; the 1000 given there is
    // ignored.
    EXPECT_EQ(read.MaxDurability(), 4.0f);

    DamageDistribution damage;
    damage.Explosion = 3;
    damage.Fire = 1;
    const std::string damageJson = ToJson(damage);
    // 3 + 1 = 4 is the total, and Explosion, with the larger share, is the main type, written as
    // the number 2.
    EXPECT_NE(damageJson.find(R"("TotalPower":4)"), std::string::npos) << damageJson;
    EXPECT_NE(damageJson.find(R"("MainDamageType":2)"), std::string::npos) << damageJson;
    EXPECT_EQ(ParseJson<DamageDistribution>(R"({"totalPower":50,"mainDamageType":3})").TotalPower(), 0.0f);
}

// The member names of a record's JSON form, in order.
template <class T>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const MemberDescriptor* member : T::Describe().Members()) names.push_back(member->Name());
    return names;
}

TEST(StaticRecordsTest, VersionedRecordsCarryRowVersionAndAvailabilityWhereTheyDeclareThem) {
    // The whole list is compared, so adding, renaming or moving a member of Material fails here
    // and has to be a deliberate change.
    EXPECT_EQ(MemberNames<Material>(),
              (std::vector<std::string>{"Id", "Name", "Type", "Density", "Restitution", "Friction", "DurabilityModifier",
                                        "Resistances", "ValueModifier", "RowVersion", "Availability"}));
    EXPECT_EQ(MemberNames<RuleModifier>(),
              (std::vector<std::string>{"Id", "Name", "Description", "Value", "RowVersion", "Availability"}));
    const std::vector<std::string> block = MemberNames<Block>();
    // The iterator begin() + 6 below is valid only with at least six names, so a shorter list must
    // stop the test here.
    ASSERT_GE(block.size(), 6u);
    // Block has the version and availability before its own MaterialId, whereas Material has them
    // at the end. Members after the sixth are not compared.
    EXPECT_EQ(std::vector<std::string>(block.begin(), block.begin() + 6),
              (std::vector<std::string>{"Id", "Name", "BasePrice", "RowVersion", "Availability", "MaterialId"}));

    Shot shot;
    shot.SetRowVersion(31);
    shot.SetAvailability(EntityAvailability::Deprecated);
    // The id is still 0 and so is not written, while the trajectory appears because the
    // constructor's Normal is 1.
    EXPECT_EQ(ToJson(shot), R"({"Trajectory":1,"RowVersion":31,"Availability":1})");
    const Shot read = ParseJson<Shot>(R"({"rowVersion":32,"availability":1})");
    EXPECT_EQ(read.RowVersion(), 32);
    EXPECT_EQ(read.Availability(), EntityAvailability::Deprecated);
    Projectile projectile;
    // The value is set by member name through the description and read back through the interface,
    // which shows that both reach the same field.
    Projectile::Describe().SetValue<std::int64_t>(projectile, "RowVersion", 5);
    EXPECT_EQ(static_cast<const IVersioned&>(projectile).RowVersion(), 5);
}

struct MainDamageCase {
    DamageDistribution damage;
    DamageType expected;
};

// The arguments follow neither the order in which MainDamageType() visits the shares nor that of
// the enum, so check the position when adding a row.
DamageDistribution Damage(float impact, float fire, float electric, float explosion, float heal) {
    DamageDistribution d;
    d.Impact = impact;
    d.Fire = fire;
    d.Electric = electric;
    d.Explosion = explosion;
    d.Heal = heal;
    return d;
}

TEST(StaticRecordsTest, DamageDistributionPicksTheStrictlyLargestShareAndSumsTheRest) {
    // Fire is the first candidate, with its signed value; another type replaces it only when
    // strictly greater, and is itself measured by magnitude. So Heal at -7 counts as 7 and beats
    // Fire at 1, while Electric at -2 only equals Fire at 2 and loses. With Fire at -5, even an
    // Electric share of 0 wins.
    const MainDamageCase cases[] = {
        {Damage(0, 0, 0, 0, 0), DamageType::Fire},
        {Damage(0, 2, -2, 0, 0), DamageType::Fire},     // not strictly greater
        {Damage(0, -5, 0, 0, 0), DamageType::Electric}, // 0 beats Fire's signed −5
        {Damage(3, -5, 0, 0, 0), DamageType::Impact},
        {Damage(4, 0, 0, 4, 0), DamageType::Explosion}, // Explosion is visited before Impact
        {Damage(0, 1, 0, 0, -7), DamageType::Heal},
    };
    for (const MainDamageCase& c : cases) {
        SCOPED_TRACE(ToJson(c.damage));
        EXPECT_EQ(c.damage.MainDamageType(), c.expected);
    }

    DamageDistribution damage = Damage(1, 2, 3, 4, -5);
    // The total keeps the signs: 1 + 2 + 3 + 4 - 5 = 5. By magnitude it would be 15.
    EXPECT_EQ(damage.TotalPower(), 5.0f);
    // The index operator gives access to the field itself, so the assignment must show up in Heal.
    damage[DamageType::Heal] = 10;
    EXPECT_EQ(damage.Heal, 10.0f);
    EXPECT_EQ(damage[DamageType::Electric], 3.0f);
    try {
        // The cast forces a number that the enum does not declare. The operator has no field to
        // return for it and must throw, even on a write.
        damage[static_cast<DamageType>(9)] = 1;
        FAIL() << "an undeclared damage type was accepted";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Damage type 9 is not supported");
    }
    damage.Reset();
    // With all shares at zero the computed members are left out too, so nothing remains between
    // the braces.
    EXPECT_EQ(ToJson(damage), "{}");
}

TEST(StaticRecordsTest, MaterialValueAndFixedTables) {
    // A table with a low, a high and a zero entry, so that each kind of factor shows in the
    // product.
    Material material;
    material.ValueModifier = 2;
    material.DurabilityModifier = 1.5f;
    material.Density = 3;
    material.Resistances = {{DamageType::Fire, 0.5f}, {DamageType::Explosion, 2.0f}, {DamageType::Heal, 0.0f}};
    // The factor lies halfway between 1 and the resistance: (1 + 0.5) / 2 = 0.75. A resistance of
    // 2 gives 1.5 in the same way, and 1 changes nothing.
    EXPECT_EQ(material.ValueModifierPerResistance(DamageType::Fire), 0.75f);
    EXPECT_EQ(material.ValueModifierPerResistance(DamageType::Impact), 1.0f); // no entry counts 1
    // Heal is left out of the product even though the table has it.
    EXPECT_FLOAT_EQ(material.GetValuePerUnit(), 2 * 0.75f * 1.5f * 1.5f * 3);

    // The default is neutral: both factors are 1, so multiplying by them changes nothing, and the
    // material id is 0.
    const PhysicalModifier modifier = PhysicalModifier::Default();
    EXPECT_EQ(modifier.MaterialId(), 0);
    EXPECT_EQ(modifier.DensityModifier(), 1.0f);
    EXPECT_EQ(modifier.DurabilityModifier(), 1.0f);

    // The modifier is not in the text and so is 1, which makes each product below equal to the
    // entry in the table.
    const Race race = ParseJson<Race>(R"({"id":3})");
    EXPECT_EQ(Race::DefaultHitPoints.at(AnimalType::Small) * race.HitPointsModifier, 100.0f);
    EXPECT_EQ(Race::DefaultHitPoints.at(AnimalType::Fat) * race.HitPointsModifier, 150.0f);
    EXPECT_EQ(Race::DefaultHitPoints.at(AnimalType::Tall) * race.HitPointsModifier, 125.0f);
    EXPECT_EQ(ToJson(race).find("DefaultHitPoints"), std::string::npos);

    const RuleModifier rule = ParseJson<RuleModifier>(R"({"id":32,"value":2})");
    // RuleId() is the record's id seen as an enum value, so it needs no member of its own in the
    // JSON.
    EXPECT_EQ(rule.RuleId(), RuleModifiers::DraftPicks);
    EXPECT_EQ(ToJson(rule).find("RuleId"), std::string::npos);
}

// A moment to set the clock to, and the start of the free week that must follow from it.
struct FreeWeekCase {
    const char* name;
    vx::DateTime now;
    vx::DateTime expected;
};

// The rows lie on both sides of the change. On Monday at 03:00 the change at 04:00 is still ahead,
// so the start goes back seven days to February 26; at exactly 04:00 the new week has begun.
// Sunday still belongs to the Monday six days before it.
TEST(StaticRecordsTest, FreeWeekStartIsTheLatestMondayAtFourThatIsNotInTheFuture) {
    using vx::DateTime;
    using vx::DateTimeKind;
    // 2024-03-04 is a Monday.
    const FreeWeekCase cases[] = {
        {"Monday before the hour of change: the previous week's", DateTime(2024, 3, 4, 3, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 2, 26, 4, 0, 0, DateTimeKind::Utc)},
        {"Monday one tick before the change", DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc).AddTicks(-1),
         DateTime(2024, 2, 26, 4, 0, 0, DateTimeKind::Utc)},
        {"Monday at the hour of change", DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc)},
        {"Monday after the hour of change", DateTime(2024, 3, 4, 5, 30, 0, DateTimeKind::Utc),
         DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc)},
        {"Tuesday just after midnight", DateTime(2024, 3, 5, 0, 30, 0, DateTimeKind::Utc),
         DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc)},
        {"Sunday night", DateTime(2024, 3, 10, 23, 59, 59, DateTimeKind::Utc),
         DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc)},
        {"Sunday early morning", DateTime(2024, 3, 10, 1, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc)},
        {"across a year end", DateTime(2025, 1, 1, 12, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 12, 30, 4, 0, 0, DateTimeKind::Utc)},
    };
    // The driver makes the engine clock manual and the source of UtcNow.
    Engine::HeadlessDriver driver;
    for (const FreeWeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Clock::SetUtcNow(c.now);
        // Stops the test if the clock does not drive UtcNow(), because all results after that
        // would depend on the real time.
        ASSERT_EQ(DateTime::UtcNow(), c.now);
        const DateTime start = Race::GetFreeWeekStartUtc();
        EXPECT_EQ(start, c.expected) << start.ToString("o");
        EXPECT_EQ(start.Kind(), DateTimeKind::Utc);
        // Together with the next check this holds for any row: the start is not in the future, and
        // the following start, seven days on, has not been reached.
        EXPECT_LE(start, c.now);
        EXPECT_GT(start.AddDays(7), c.now);
    }
}

TEST(StaticRecordsTest, BehaviourNamesFromTheDataSelectOnlyRegisteredBehaviours) {
    CustomBehaviourRegistry registry;
    const std::string boomerang = "Vexlings.Scripts.Battlefield.ProjectileBehaviours.Boomerang";
    // The factory returns an empty reference, which is enough here because the test looks at the
    // names alone.
    registry.Register(boomerang, [](Engine::SceneObject&) { return vx::ObjectRef<Engine::Component>(); });

    // Only the first entry equals the registered name. The last one, "boomerang", shows that
    // neither a short form nor a different case is accepted.
    const Shot shot = ParseJson<Shot>(
        R"({"id":5,"behaviors":["Vexlings.Scripts.Battlefield.ProjectileBehaviours.Boomerang","System.IO.File","boomerang"]})");
    const Projectile projectile =
        ParseJson<Projectile>(R"({"id":8,"behaviors":["../../lib/evil.so","Vexlings.Scripts.Battlefield.ProjectileBehaviours.Boomerang"]})");
    // Capturing starts after the parsing, just before the two calls whose warnings are compared
    // below.
    Vexlings::Testing::ScopedLogCapture capture;
    EXPECT_EQ(shot.KnownBehaviors(registry), std::vector<std::string>{boomerang});
    // The known name comes second in this list, so an unknown entry before it must be skipped
    // without ending the search.
    EXPECT_EQ(projectile.KnownBehaviors(registry), std::vector<std::string>{boomerang});
    // The raw list stays as the data gave it, so the record still writes back unchanged.
    ASSERT_TRUE(shot.Behaviors.has_value());
    EXPECT_EQ(shot.Behaviors->size(), 3u);
    const std::vector<std::string> expected = {
        R"(Ignoring unknown behaviour "System.IO.File" of shot 5)",
        R"(Ignoring unknown behaviour "boomerang" of shot 5)",
        R"(Ignoring unknown behaviour "../../lib/evil.so" of projectile 8)",
    };
    // The whole list is compared in order: the shot is asked first and its two unknown names
    // follow their order in the data, then comes the projectile. Each message names the kind and
    // id of the record, so a bad entry can be traced to its source.
    EXPECT_EQ(capture->Messages(), expected);
}

} // namespace
