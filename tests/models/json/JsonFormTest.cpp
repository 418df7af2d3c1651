/*
 * Pins the JSON form that descriptors give to records: which values are read, skipped, written or
 * refused. Part, Sample and Item register their members by name in a static Describe, and
 * ParseJson and ToJson work from that registration. Reading starts from a constructed object and
 * overwrites only what the JSON sets, so constructor values show through wherever a value is
 * skipped. Writing leaves out nulls and values equal to the member's default. The later tests
 * apply the same rules to currencies, rewards and entities, and use the descriptors directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math/Decimal.h"
#include "base/time/DateTime.h"
#include "base/types/Enum.h"
#include "base/types/Guid.h"
#include "models/economy/BasicRewardCollection.h"
#include "models/economy/Currency.h"
#include "models/economy/GenericPurchase.h"
#include "models/json/Json.h"
#include "models/PurchasableVersionedVexlingsEntity.h"
#include "models/economy/Reward.h"
#include "models/json/TypeDescriptor.h"

// In a named namespace, so that the enumeration's helpers the tests do not call are not unused
// internal functions.
namespace jsonformtest {
// Numbered 0, 1 and 2. Round is thus the value that counts as the default of an enum member.
VX_ENUM(Shape, std::uint8_t, Round, Square, Tall);
} // namespace jsonformtest

namespace {

using namespace Vexlings::Models;
using jsonformtest::Shape;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

struct Part {
    std::int32_t A = 0;
    std::string B;
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Part>("Part").Field("A", &Part::A).Field("B", &Part::B).Build();
        return d;
    }
};

// One member of every kind the form knows, with constructor values that are not zero where the
// rules care about it.
class Sample {
public:
    // Constructor value 1, declared default 0. The gap between the two lets a test tell a skipped
    // 0.0 from a stored one; the next member does the same with Square and Round.
    float Modifier = 1.0f;
    Shape Kind = Shape::Square;
    std::int32_t Count = 0;
    std::optional<std::int32_t> Limit;
    std::optional<float> Ratio;
    std::string Title;
    std::optional<std::string> Nick;
    std::vector<std::int32_t> Values;
    std::map<Shape, float> ByShape;
    std::map<std::int32_t, std::string> ByNumber;
    vx::DateTime When;
    std::optional<vx::DateTime> Until;
    vx::Guid Key;
    vx::Decimal Money;
    std::optional<Currency> Price;
    std::vector<Part> Items;
    std::shared_ptr<Part> Extra;
    bool Flag = false;
    double Precise = 0;
    std::int64_t Big = 0;
    std::uint8_t Small = 0;
    // Not registered: not part of the form.
    std::int32_t Secret = 0;

    std::int32_t Computed() const { return Count * 2; }
    std::int32_t Hidden() const { return _hidden; }

    // Members are written in this order. Being part of the class, the function can register the
    // private _hidden, and the name given there is the one used in JSON. Computed is registered as
    // a property with a getter alone, so it is written but not read.
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Sample>("Sample")
                                            .Field("Modifier", &Sample::Modifier)
                                            .Field("Kind", &Sample::Kind)
                                            .Field("Count", &Sample::Count)
                                            .Field("Limit", &Sample::Limit)
                                            .Field("Ratio", &Sample::Ratio)
                                            .Field("Title", &Sample::Title)
                                            .Field("Nick", &Sample::Nick)
                                            .Field("Values", &Sample::Values)
                                            .Field("ByShape", &Sample::ByShape)
                                            .Field("ByNumber", &Sample::ByNumber)
                                            .Field("When", &Sample::When)
                                            .Field("Until", &Sample::Until)
                                            .Field("Key", &Sample::Key)
                                            .Field("Money", &Sample::Money)
                                            .Field("Price", &Sample::Price)
                                            .Field("Items", &Sample::Items)
                                            .Field("Extra", &Sample::Extra)
                                            .Field("Flag", &Sample::Flag)
                                            .Field("Precise", &Sample::Precise)
                                            .Field("Big", &Sample::Big)
                                            .Field("Small", &Sample::Small)
                                            .Field("Hidden", &Sample::_hidden)
                                            .Property("Computed", &Sample::Computed)
                                            .Build();
        return d;
    }

private:
    std::int32_t _hidden = 0;
};

// Adds one member to an entity type, so that the tests can see inherited and own members side by
// side. Base brings in the members registered by the base classes, ahead of Weight.
class Item : public PurchasableVersionedVexlingsEntity {
public:
    float Weight = 0;
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Item>("Item")
                                            .Base<PurchasableVersionedVexlingsEntity>()
                                            .Field("Weight", &Item::Weight)
                                            .Build();
        return d;
    }
};

// One reading rule: the name appears in failure traces, and the check receives the record after
// the whole text has been read.
struct ReadCase {
    const char* name;
    const char* json;
    std::function<void(const Sample&)> check;
};

TEST(JsonFormTest, ReadingFollowsTheRulesOfTheForm) {
    // The same instant serves all date cases. They spell it with Z, with an offset or without a
    // zone, and differ in the kind they must produce.
    const vx::DateTime utc(2024, 3, 1, 10, 20, 30, vx::DateTimeKind::Utc);
    const ReadCase cases[] = {
        {"float 0.0 equals the float default: constructor value stays", R"({"Modifier":0.0})",
         [](const Sample& s) { EXPECT_EQ(s.Modifier, 1.0f); }},
        {"float 0 is an integer: it sets the member", R"({"Modifier":0})", [](const Sample& s) { EXPECT_EQ(s.Modifier, 0.0f); }},
        {"tiny float within epsilon of 0 stays", R"({"Modifier":1e-20})", [](const Sample& s) { EXPECT_EQ(s.Modifier, 1.0f); }},
        {"enum 0 equals the enum default: constructor value stays", R"({"Kind":0})",
         [](const Sample& s) { EXPECT_EQ(s.Kind, Shape::Square); }},
        {"enum 0.0 is of the other kind: it sets the member", R"({"Kind":0.0})",
         [](const Sample& s) { EXPECT_EQ(s.Kind, Shape::Round); }},
        {"enum by number", R"({"Kind":2})", [](const Sample& s) { EXPECT_EQ(s.Kind, Shape::Tall); }},
        {"all capitals fill the member", R"({"COUNT":5})", [](const Sample& s) { EXPECT_EQ(s.Count, 5); }},
        {"all small letters fill the member", R"({"count":6})", [](const Sample& s) { EXPECT_EQ(s.Count, 6); }},
        {"an exact name wins over one differing in case", R"({"count":9,"Count":3})", [](const Sample& s) { EXPECT_EQ(s.Count, 3); }},
        {"null list leaves the constructor's list", R"({"Values":null})", [](const Sample& s) { EXPECT_TRUE(s.Values.empty()); }},
        {"list", R"({"Values":[1,2,3]})", [](const Sample& s) { EXPECT_EQ(s.Values, (std::vector<std::int32_t>{1, 2, 3})); }},
        {"unknown members are skipped", R"({"Unknown":{"x":[1,{}]},"Other":null,"Count":2})",
         [](const Sample& s) { EXPECT_EQ(s.Count, 2); }},
        {"read-only members are not read", R"({"Computed":99})", [](const Sample& s) { EXPECT_EQ(s.Count, 0); }},
        {"unregistered members are not read", R"({"Secret":4})", [](const Sample& s) { EXPECT_EQ(s.Secret, 0); }},
        {"private member under its given name", R"({"Hidden":4})", [](const Sample& s) { EXPECT_EQ(s.Hidden(), 4); }},
        {"optional number 0 is set", R"({"Limit":0,"Ratio":0.0})",
         [](const Sample& s) {
             // Both zeros are stored, with and without a fraction, because the default of an
             // optional is null and not 0.
             EXPECT_EQ(s.Limit, 0);
             EXPECT_EQ(s.Ratio, 0.0f);
         }},
        {"enum dictionary keys by name, by number, without regard to case", R"({"ByShape":{"Tall":1.5,"0":2.5,"square":3}})",
         [](const Sample& s) {
             // The key 0 stands for Round, and square matches despite its small letter. The value
             // 3 is an integer and still fills a float. The order of the JSON keys does not
             // matter, as the map sorts by enum value.
             EXPECT_EQ(s.ByShape, (std::map<Shape, float>{{Shape::Round, 2.5f}, {Shape::Square, 3.0f}, {Shape::Tall, 1.5f}}));
         }},
        {"integer dictionary keys", R"({"ByNumber":{"7":"x","-2":"y"}})",
         [](const Sample& s) { EXPECT_EQ(s.ByNumber, (std::map<std::int32_t, std::string>{{-2, "y"}, {7, "x"}})); }},
        {"date with Z is UTC", R"({"When":"2024-03-01T10:20:30Z"})",
         [utc](const Sample& s) {
             EXPECT_EQ(s.When.Kind(), vx::DateTimeKind::Utc);
             EXPECT_EQ(s.When, utc);
         }},
        {"date with an offset becomes local time", R"({"When":"2024-03-01T12:20:30+02:00"})",
         [utc](const Sample& s) {
             // 12:20:30 at +02:00 is 10:20:30 UTC. The expected value is converted on the machine
             // that runs the test, so the case holds in any time zone.
             EXPECT_EQ(s.When.Kind(), vx::DateTimeKind::Local);
             EXPECT_EQ(s.When, utc.ToLocalTime());
         }},
        {"date without a zone is taken unchanged", R"({"When":"2024-03-01T10:20:30.25"})",
         [utc](const Sample& s) {
             // Ticks are compared because the clock time must arrive unshifted, with no zone
             // applied. The fraction .25 means 250 milliseconds.
             EXPECT_EQ(s.When.Kind(), vx::DateTimeKind::Unspecified);
             EXPECT_EQ(s.When.Ticks(), utc.AddMilliseconds(250).Ticks());
         }},
        {"GUID", R"({"Key":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
         [](const Sample& s) { EXPECT_EQ(s.Key.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e"); }},
        {"decimal", R"({"Money":12.5,"Price":{"coins":5}})",
         [](const Sample& s) {
             // Gems is absent from the price and must stay null; a 0 there would mean a price of
             // zero.
             EXPECT_EQ(s.Money, vx::Decimal::Parse("12.5"));
             ASSERT_TRUE(s.Price.has_value());
             EXPECT_EQ(s.Price->Coins(), vx::Decimal(5));
             EXPECT_FALSE(s.Price->Gems().has_value());
         }},
        {"nested records in lists and pointers", R"({"Items":[{"A":1,"B":"x"},{"a":2}],"Extra":{"B":"y"}})",
         [](const Sample& s) {
             // The size is asserted first, since the next line would otherwise index past the end.
             // The second record spells its member a, so names are matched without regard to case
             // in nested records too.
             ASSERT_EQ(s.Items.size(), 2u);
             EXPECT_EQ(s.Items[1].A, 2);
             ASSERT_TRUE(s.Extra);
             EXPECT_EQ(s.Extra->B, "y");
         }},
        {"false equals the default", R"({"Flag":false,"Small":255,"Big":-9000000000})",
         [](const Sample& s) {
             EXPECT_FALSE(s.Flag);
             // 255 is the largest value this 8-bit member can hold; 300 is refused in the next
             // test. The other number does not fit in 32 bits.
             EXPECT_EQ(s.Small, 255);
             EXPECT_EQ(s.Big, -9000000000LL);
         }},
    };
    // Every case reads into its own new Sample, so constructor values are intact each time.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ParseJson<Sample>(c.json));
    }
}

TEST(JsonFormTest, WrongKindsAndBadTextFailTheWholeReadNamingTheMember) {
    // The path names the innermost value that failed, with list indexes from 0 and dictionary keys
    // as if they were members. It is empty where no member is to blame: a root of the wrong kind,
    // text that breaks off, or no text at all.
    const struct {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"Count":"x"})", "Count"},
        {R"({"Count":1.5})", "Count"},
        {R"({"Values":{}})", "Values"},
        {R"({"Values":[1,"a"]})", "Values[1]"},
        {R"({"Items":[{"A":"no"}]})", "Items[0].A"},
        {R"({"Small":300})", "Small"},
        {R"({"When":"not a date"})", "When"},
        {R"({"Key":"zz"})", "Key"},
        {R"({"ByShape":{"Huge":1}})", "ByShape.Huge"},
        {R"({"Price":[]})", "Price"},
        {R"([1])", ""},
        {R"({"Count":)", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseJson<Sample>(c.json);
            // Records the failure and carries on, so one case that does not throw does not hide
            // the rest.
            ADD_FAILURE() << "no exception";
        } catch (const JsonReadException& e) {
            EXPECT_EQ(e.Path(), c.path);
            // An empty path has no name to look for; otherwise the message must quote the path in
            // single quotes.
            if (*c.path != 0) {
                EXPECT_NE(std::string(e.what()).find(std::string("'") + c.path + "'"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(JsonFormTest, WritingLeavesOutNullsAndDefaults) {
    Sample sample;
    // Modifier and Kind appear because 1.0 and Square differ from the declared defaults, whatever
    // the constructor sets. Empty lists and dictionaries are written, whereas null optionals,
    // zeros, false and the empty Title are not.
    EXPECT_EQ(ToJson(sample), R"({"Modifier":1.0,"Kind":1,"Values":[],"ByShape":{},"ByNumber":{},"Items":[]})");
    // The rule turned round: a Limit of 0 appears because its default is null, while Modifier and
    // Kind vanish once they equal 0 and Round.
    sample.Limit = 0;
    sample.Modifier = 0;
    sample.Kind = Shape::Round;
    sample.Values = {4};
    EXPECT_EQ(ToJson(sample), R"({"Limit":0,"Values":[4],"ByShape":{},"ByNumber":{},"Items":[]})");
}

TEST(JsonFormTest, RoundTripKeepsEveryMemberKind) {
    Sample sample;
    // Must not be 0 here: a zero is left out on writing, and the read would then bring back the
    // constructor's 1.0. Round would be lost in the same way for Kind.
    sample.Modifier = 0.1f;
    sample.Kind = Shape::Tall;
    sample.Count = -3;
    sample.Limit = 7;
    sample.Ratio = 2.5f;
    // Holds quotes and a two-byte UTF-8 character, so both escaping and non-ASCII text are
    // covered.
    sample.Title = "T \"quoted\" \xC3\xA9";
    sample.Nick = "";
    sample.Values = {1, 2};
    sample.ByShape = {{Shape::Tall, 1.0f}, {Shape::Round, -2.0f}};
    sample.ByNumber = {{3, "three"}};
    sample.When = vx::DateTime(2023, 12, 31, 23, 59, 59, 123, vx::DateTimeKind::Utc);
    sample.Until = vx::DateTime(2020, 1, 2, 3, 4, 5);
    sample.Key = vx::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    sample.Money = vx::Decimal::Parse("1.25");
    sample.Price = Currency(10, std::nullopt);
    sample.Items = {Part{1, "a"}, Part{0, ""}};
    sample.Extra = std::make_shared<Part>(Part{5, "e"});
    sample.Flag = true;
    // Far beyond the range of a float, so it survives only if the value stays a double throughout.
    sample.Precise = 1e300;
    sample.Big = 1LL << 60;
    sample.Small = 200;

    const std::string text = ToJson(sample);
    // Enum keys are written by name, although an enum member such as Kind is written as a number.
    // Round comes first because the map is ordered by enum value, not by insertion.
    EXPECT_NE(text.find(R"("ByShape":{"Round":-2.0,"Tall":1.0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("When":"2023-12-31T23:59:59.123Z")"), std::string::npos) << text;
    // No kind was given, so the text carries neither Z nor an offset, and the kind is still
    // unspecified after reading. Whole seconds are written without a fraction.
    EXPECT_NE(text.find(R"("Until":"2020-01-02T03:04:05")"), std::string::npos) << text;
    // The float is written with the short digits 0.1, not with the longer expansion it has as a
    // double, and must read back as exactly the same float.
    EXPECT_NE(text.find(R"("Modifier":0.1,)"), std::string::npos) << text;
    // Derived from Count, -3 * 2. The text still reads back, because the value is ignored there
    // and computed anew.
    EXPECT_NE(text.find(R"("Computed":-6)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Key":"0f8fad5b-d9cb-469f-a165-70867728950e")"), std::string::npos) << text;

    const Sample back = ParseJson<Sample>(text);
    // Writing the copy again compares all written members at once, so Sample needs no equality
    // operator. The checks below cover single values and the date kinds.
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.Modifier, 0.1f);
    EXPECT_EQ(back.Title, sample.Title);
    EXPECT_EQ(back.When.Kind(), vx::DateTimeKind::Utc);
    EXPECT_EQ(back.Until->Kind(), vx::DateTimeKind::Unspecified);
    EXPECT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Extra->A, 5);
    EXPECT_EQ(back.Big, 1LL << 60);
}

TEST(JsonFormTest, CurrencyConstantsAndCollectionsHaveTheirFixedTexts) {
    // The prices are optional, so a zero is a value and is written, while a missing price is null
    // and left out. That keeps free and not purchasable apart: two zeros against an empty object.
    EXPECT_EQ(ToJson(Currency::Free), R"({"Gems":0.0,"Coins":0.0})");
    EXPECT_EQ(ToJson(Currency::NotPurchaseable), "{}");
    const auto free = ParseJson<Currency>(ToJson(Currency::Free));
    EXPECT_TRUE(free.SameValue(Currency::Free));
    EXPECT_FALSE(ParseJson<Currency>("{}").SameValue(Currency::Free));

    BasicRewardCollection collection;
    // Each reward puts its type number into one list and its content into the other, so the two
    // lists belong together by index.
    collection.Add(RewardType::Coins, 100);
    EXPECT_EQ(ToJson(collection), R"({"_types":[1],"_contents":[100]})");
    collection.Cause = RewardCause::MatchWon;
    // Cause shows up as 0 because its default is SpecialOffer rather than the enum's zero. Were
    // MatchWon left out as a zero, it would read back as SpecialOffer.
    EXPECT_EQ(ToJson(collection), R"({"_types":[1],"_contents":[100],"Cause":0})");
    EXPECT_EQ(ParseJson<BasicRewardCollection>(R"({"_types":[2]})").Cause, RewardCause::SpecialOffer);
    EXPECT_EQ(ParseJson<BasicRewardCollection>(R"({"Cause":25})").Cause, RewardCause::SpecialOffer);
    EXPECT_EQ(ParseJson<BasicRewardCollection>(R"({"Cause":0})").Cause, RewardCause::MatchWon);

    // The zero, the null and the empty text passed here are all left out of the result.
    Reward reward(RewardType::Crate, RewardCause::LevelGained, 0, std::nullopt, "");
    EXPECT_EQ(ToJson(reward), R"({"Type":4,"Cause":9,"HasContent":true})");
}

TEST(JsonFormTest, EntitiesWriteTheirBasesMembersAndThePrivateBasePrice) {
    Item item;
    item.SetId(7);
    item.SetName("Rock");
    item.SetBasePrice(Currency(100, std::nullopt));
    item.SetRowVersion(12);
    item.SetAvailability(EntityAvailability::Deprecated);
    // Members of the base classes come first, in the order of their registration. Weight would
    // come last but is 0 and therefore missing.
    EXPECT_EQ(ToJson(item), R"({"Id":7,"Name":"Rock","BasePrice":{"Coins":100.0},"RowVersion":12,"Availability":1})");
    EXPECT_EQ(item.ToString(), "7 - Rock");

    // Names in camel case reach inherited members and the nested price alike. Both prices are
    // integer zeros, which are stored and make the item free.
    const Item read = ParseJson<Item>(R"({"id":7,"name":"Rock","basePrice":{"coins":0,"gems":0},"rowVersion":12,"weight":0.5})");
    EXPECT_EQ(read.Id(), 7);
    EXPECT_EQ(read.Name(), "Rock");
    EXPECT_TRUE(read.IsFree());
    EXPECT_EQ(read.RowVersion(), 12);
    EXPECT_EQ(read.Weight, 0.5f);

    GenericPurchase slot(PurchasableEntityType::FortressDesignSlot);
    slot.SetBasePrice(Currency(std::nullopt, 50));
    // The spelling of PurcheasableType belongs to the JSON form and to lookups by name, so
    // changing it would break both.
    EXPECT_EQ(ToJson(slot), R"({"BasePrice":{"Gems":50.0},"PurcheasableType":5})");

    // Through a reference to a base type, ToJson throws instead of quietly writing the base's
    // members alone. The static type has to be that of the object.
    const VexlingsEntity& base = item;
    EXPECT_THROW(ToJson(base), vx::ArgumentException);
}

TEST(JsonFormTest, DescriptorsGiveTypedAccessByName) {
    const TypeDescriptor& descriptor = Item::Describe();
    std::vector<std::string> names;
    for (const MemberDescriptor* member : descriptor.Members()) names.push_back(member->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Id", "Name", "BasePrice", "RowVersion", "Availability", "Weight"}));

    Item item;
    // The type argument must be the member's exact type: the row version is a 64-bit integer and
    // the name an optional string. Reading the former as a 32-bit integer throws below instead of
    // converting, with the same exception as an unknown name.
    descriptor.SetValue<std::int64_t>(item, "RowVersion", 44);
    descriptor.SetValue<std::optional<std::string>>(item, "Name", "Tree");
    EXPECT_EQ(item.RowVersion(), 44);
    EXPECT_EQ(descriptor.GetValue<std::optional<std::string>>(item, "Name"), "Tree");
    // Both lookups return the same descriptor object, not equal copies.
    EXPECT_EQ(descriptor.FindIgnoreCase("rowversion"), descriptor.Find("RowVersion"));
    EXPECT_THROW(descriptor.GetValue<std::int32_t>(item, "RowVersion"), vx::InvalidOperationException);
    EXPECT_THROW(descriptor.GetValue<float>(item, "Missing"), vx::InvalidOperationException);

    GenericPurchase slot(PurchasableEntityType::DailyMissionRepick);
    EXPECT_EQ(GenericPurchase::Describe().GetValue<PurchasableEntityType>(slot, "PurcheasableType"),
              PurchasableEntityType::DailyMissionRepick);
    // The type is set through the constructor and has no setter in the descriptor, so access by
    // name can read it but a write throws.
    EXPECT_THROW(GenericPurchase::Describe().SetValue(slot, "PurcheasableType", PurchasableEntityType::Race),
                 vx::InvalidOperationException);
}

} // namespace
