/*
 * Pins down the small general helpers with fixed inputs and exact results: enum flags, text
 * formatting, mail address checks, rounding, byte access, versions, dates, Base64 and list
 * merging. The helpers are free functions called directly, so the tests share no fixture and need
 * no particular order. Where a helper refuses its input, the expected exception type is part of
 * the contract, and in some cases the message too. Several helpers also change their arguments,
 * and those tests look at the argument as well as the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "models/fortress/FortressCategory.h"
#include "models/extensions/BitHelpers.h"
#include "models/extensions/CollectionsExtension.h"
#include "models/extensions/DateHelpers.h"
#include "models/extensions/EnumHelpers.h"
#include "models/extensions/NumberHelpers.h"
#include "models/extensions/TextHelpers.h"
#include "models/extensions/UtilityExtensions.h"
#include "models/extensions/VersionHelpers.h"
#include "runtime/ProgramVersion.h"

namespace GeneralHelpersTestTypes {
// Shares the name Light with VexlingsTextMode but has no Normal, so ConvertToSameName gets one
// name it can convert and one it must refuse.
VX_ENUM(Shade, std::uint8_t, Dark, Light);
}

namespace {

namespace ExtensionMethods = Vexlings::Models::Extensions::ExtensionMethods;
namespace UtilityExtensions = Vexlings::Models::Extensions::UtilityExtensions;
using Vexlings::Models::FortressCategory;
using Vexlings::Models::Extensions::Gender;
using Vexlings::Models::Extensions::VexlingsTextMode;

TEST(GeneralHelpersTest, FlagTests) {
    EXPECT_TRUE(ExtensionMethods::HasFlag(FortressCategory::Keep, FortressCategory::Stronghold, FortressCategory::Invalid));
    EXPECT_TRUE(ExtensionMethods::HasFlag(FortressCategory::All, FortressCategory::Keep | FortressCategory::Stronghold));
    // A combined flag counts only when all its bits are present: Keep alone does not contain Keep
    // | Blockhouse.
    EXPECT_FALSE(ExtensionMethods::HasFlag(FortressCategory::Keep, FortressCategory::Keep | FortressCategory::Blockhouse));
    // With no candidates there is nothing to match, so the answer is false even for All.
    EXPECT_FALSE(ExtensionMethods::HasFlag(FortressCategory::All, std::initializer_list<FortressCategory>{}));
    EXPECT_TRUE(ExtensionMethods::HasMoreThanOneFlag(FortressCategory::Keep | FortressCategory::Blockhouse));
    EXPECT_FALSE(ExtensionMethods::HasMoreThanOneFlag(FortressCategory::Stronghold));

    const auto six = FortressCategory::Keep | FortressCategory::Stronghold;
    EXPECT_EQ(ExtensionMethods::GetHigherFlag(six), FortressCategory::Stronghold);
    // The list holds flags to leave out, so with Stronghold excluded the next lower one, Keep, is
    // the result.
    EXPECT_EQ(ExtensionMethods::GetHigherFlag(six, {FortressCategory::Stronghold}), FortressCategory::Keep);
    // All is a declared value of its own and ranks above the single flags it combines; GetAllFlags
    // lists it last for the same input.
    EXPECT_EQ(ExtensionMethods::GetHigherFlag(FortressCategory::All), FortressCategory::All);
    EXPECT_EQ(ExtensionMethods::GetHigherFlag(FortressCategory::Invalid, {FortressCategory::Invalid}), FortressCategory::Invalid);
    EXPECT_EQ(ExtensionMethods::GetAllFlags(FortressCategory::Blockhouse | FortressCategory::Keep),
              (std::vector{FortressCategory::Blockhouse, FortressCategory::Keep}));
    EXPECT_EQ(ExtensionMethods::GetAllFlags(FortressCategory::All),
              (std::vector{FortressCategory::Blockhouse, FortressCategory::Keep, FortressCategory::Stronghold,
                           FortressCategory::All}));

    EXPECT_EQ(ExtensionMethods::ParseEnum<FortressCategory>("Keep"), FortressCategory::Keep);
    EXPECT_THROW(ExtensionMethods::ParseEnum<FortressCategory>("keep"), vx::ArgumentException);
    using GeneralHelpersTestTypes::Shade;
    EXPECT_EQ(ExtensionMethods::ConvertToSameName<Shade>(VexlingsTextMode::Light), Shade::Light);
    EXPECT_THROW(ExtensionMethods::ConvertToSameName<Shade>(VexlingsTextMode::Normal), vx::ArgumentException);
}

TEST(GeneralHelpersTest, Texts) {
    EXPECT_EQ(ExtensionMethods::ApplyVexlingsFormatting("a <em>b</em> <em>c</em>", VexlingsTextMode::Light),
              "a <style=EM_LIGHT>b</style> <style=EM_LIGHT>c</style>");
    EXPECT_EQ(ExtensionMethods::ApplyVexlingsFormatting("<em>x</em>", VexlingsTextMode::Normal), "<style=EM>x</style>");
    // The text has no tag to replace, yet the unknown mode still throws: the style is looked up
    // whatever the text holds.
    EXPECT_THROW(ExtensionMethods::ApplyVexlingsFormatting("x", static_cast<VexlingsTextMode>(5)), vx::KeyNotFoundException);

    EXPECT_EQ(ExtensionMethods::FixGenders("[HE] lost [HIS] fortress", Gender::Female), "she lost her fortress");
    EXPECT_EQ(ExtensionMethods::FixGenders("beat [HIM]", Gender::NotAvailable), "beat him/her");
    try {
        ExtensionMethods::HimHer(static_cast<Gender>(3));
        FAIL();
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "3 is not supported in HimHer");
    }

    // In UTF-8 the first letter takes two bytes, so changing only the first byte would not
    // capitalize it.
    EXPECT_EQ(ExtensionMethods::UppercaseFirst("éclair"), "Éclair");
    EXPECT_EQ(ExtensionMethods::UppercaseFirst("abc"), "Abc");
    EXPECT_EQ(ExtensionMethods::UppercaseFirst(""), "");
    // The explicit length of 5 keeps the embedded NUL; built from the literal alone, the string
    // would end at "a/b".
    EXPECT_EQ(ExtensionMethods::ToValidFilename(std::string("a/b\0c", 5)), "a_b_c");

    EXPECT_EQ(ExtensionMethods::WildCardToRegex("a.b*"), "^a\\.b.*$");
    // Only the star is a wildcard. The question mark is escaped as a literal, and so is the space.
    EXPECT_EQ(ExtensionMethods::WildCardToRegex("(x) y?"), "^\\(x\\)\\ y\\?$");
}

TEST(GeneralHelpersTest, MailAddresses) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The whole string must be the bare address: a display name around a valid one, or a leading
    // space, makes it invalid. A domain without a dot and a quoted local part are accepted.
    const Case cases[] = {{"player@example.com", true}, {"a.b+c@mail.example.org", true}, {"x@localhost", true},
                          {"\"odd name\"@example.com", true}, {"", false}, {"   ", false}, {"no-at.example.com", false},
                          {"Some One <one@example.com>", false}, {" one@example.com", false}, {"a..b@example.com", false},
                          {".a@example.com", false}, {"a@", false}, {"@example.com", false}, {"a@b@c", false}};
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST(GeneralHelpersTest, Numbers) {
    // The fraction is clamped to 1; without that, 2.0 would give 10 + 2 * 10 = 30.
    EXPECT_FLOAT_EQ(ExtensionMethods::Lerp(2.0f, 10, 20), 20);
    EXPECT_FLOAT_EQ(ExtensionMethods::Lerp(0.25f, 10, 20), 12.5f);
    // An empty range would divide by zero, so it answers the midpoint 0.5. The next check shows
    // that results are not clamped: (8 - 2) / (4 - 2) = 3.
    EXPECT_FLOAT_EQ(ExtensionMethods::InverseLerp(5, 2, 2), 0.5f);
    EXPECT_FLOAT_EQ(ExtensionMethods::InverseLerp(8, 2, 4), 3.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::GetPitchChange(12), static_cast<float>(std::pow(1.05946, 12.0)));
    // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths go to the even 12, not to
    // 13.
    EXPECT_FLOAT_EQ(ExtensionMethods::RoundToLastTwoDecimalPlaces(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(ExtensionMethods::RoundToLastTwoDecimalPlaces(1.2345f), 1.23f);

    struct Case {
        float value;
        int magnitude;
        float expected;
        bool rounded;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The magnitude is the number of leading digits kept. 125000 with 2 digits is a tie, 12.5,
    // which goes to the even 12 and gives 120000. Negative and infinite values come back unchanged
    // and are reported as not rounded.
    const Case cases[] = {{123456, 3, 123000, true}, {999.7f, 3, 1000, true}, {999, 3, 999, false},
                          {-123456, 3, -123456, false}, {inf, 3, inf, false}, {125000, 2, 120000, true}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that never writes it fails the
        // check below.
        bool rounded = !c.rounded;
        EXPECT_FLOAT_EQ(ExtensionMethods::RoundValue(c.value, rounded, c.magnitude), c.expected) << c.value;
        EXPECT_EQ(rounded, c.rounded) << c.value;
    }
    EXPECT_THROW(ExtensionMethods::RoundValue(5, 0), vx::ArgumentOutOfRangeException);

    const int items[3] = {};
    int position = 5;
    // Moving right uses the position before advancing it: 5 % 3 = 2, and then the position becomes
    // 6.
    EXPECT_EQ(ExtensionMethods::CicleIndexRight(items, position), 2);
    EXPECT_EQ(position, 6);
    position = 0;
    // Moving left steps first and then wraps, so from 0 the result is the last index, 2, and the
    // next call goes on to 1.
    EXPECT_EQ(ExtensionMethods::CicleIndexLeft(items, position), 2);
    EXPECT_EQ(ExtensionMethods::CicleIndexLeft(items, position), 1);
    EXPECT_THROW(ExtensionMethods::CicleIndexRight(std::vector<int>{}, position), vx::DivideByZeroException);
}

TEST(GeneralHelpersTest, BitsAndBytes) {
    EXPECT_EQ(ExtensionMethods::ReverseBits(0b0000'0001), 0b1000'0000);
    EXPECT_EQ(ExtensionMethods::ReverseBits(0b1100'1010), 0b0101'0011);
    EXPECT_TRUE(ExtensionMethods::IsBitSet(0b100, 2));
    EXPECT_FALSE(ExtensionMethods::IsBitSet(0b100, 1));
    EXPECT_THROW(ExtensionMethods::IsBitSet(1, 8), vx::ArgumentOutOfRangeException);

    const std::vector<std::uint8_t> bytes = {0x00, 0x00, 0x01, 0x00};
    // The most significant byte comes first: 00 00 01 00 is 256.
    EXPECT_EQ(ExtensionMethods::ReadInt(bytes, 0), 256);
    try {
        // An int needs four bytes, so from position 1 it would end at index 4, one past the last.
        ExtensionMethods::ReadInt(bytes, 1);
        FAIL();
    } catch (const vx::IndexOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Unable to read an int at position 1 of this byte array, since its length is 4");
    }
    std::vector<std::uint8_t> buffer(6);
    ExtensionMethods::WriteInt(buffer, -2, 2);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(ExtensionMethods::ReadInt(buffer, 2), -2);
    EXPECT_THROW(ExtensionMethods::WriteInt(buffer, 1, 3), vx::IndexOutOfRangeException);
    EXPECT_THROW(ExtensionMethods::ReadInt(buffer, -1), vx::IndexOutOfRangeException);
}

TEST(GeneralHelpersTest, VersionsAndDates) {
    // The parts occupy fixed decimal fields: 1 * 10^16 + 2 * 10^12 + 3 * 10^6 + 4.
    // GetVersionString splits the number at the same places.
    EXPECT_EQ(ExtensionMethods::GetVersionNumber({1, 2, 3, 4}), 10002000003000004);
    EXPECT_EQ(ExtensionMethods::GetVersionString(10002000003000004), "1.2.3.4");
    EXPECT_EQ(ExtensionMethods::GetVersionString(ExtensionMethods::GetVersionNumber({0, 61, 8027, 32233})), "0.61.8027.32233");

    // Day 0 is 5 December 2018, and the time of day does not matter: noon is still 0, and the last
    // second of 7 December is still 2.
    EXPECT_EQ(ExtensionMethods::GetDayId(vx::DateTime(2018, 12, 5, 12, 0, 0)), 0);
    EXPECT_EQ(ExtensionMethods::GetDayId(vx::DateTime(2018, 12, 4)), -1);
    EXPECT_EQ(ExtensionMethods::GetDayId(vx::DateTime(2018, 12, 7, 23, 59, 59)), 2);
    EXPECT_EQ(ExtensionMethods::TimezoneShift(vx::DateTime(2020, 1, 1), -1.5), vx::DateTime(2019, 12, 31, 22, 30, 0));

    // 2024-03-10 is a Sunday.
    EXPECT_EQ(UtilityExtensions::StartOfWeek(vx::DateTime(2024, 3, 10, 15, 0, 0), vx::DayOfWeek::Monday), vx::DateTime(2024, 3, 4));
    EXPECT_EQ(UtilityExtensions::StartOfWeek(vx::DateTime(2024, 3, 10, 15, 0, 0), vx::DayOfWeek::Sunday), vx::DateTime(2024, 3, 10));
}

TEST(GeneralHelpersTest, Base64AndCollections) {
    EXPECT_EQ(UtilityExtensions::Base64Encode("héllo"), "aMOpbGxv");
    EXPECT_EQ(UtilityExtensions::Base64Decode("aMOpbGxv"), "héllo");
    EXPECT_EQ(UtilityExtensions::Base64Encode(""), std::nullopt);
    EXPECT_EQ(UtilityExtensions::Base64Decode(""), std::nullopt);
    EXPECT_THROW(UtilityExtensions::Base64Decode("@@@"), vx::FormatException);

    std::vector<int> first = {1, 2}, second = {3};
    std::vector<int>& merged = UtilityExtensions::MergeLists(first, second);
    EXPECT_EQ(&merged, &first);
    EXPECT_EQ(first, (std::vector{1, 2, 3}));
    std::vector<int> one = {1}, two = {2};
    // The shorter list is appended to the longer one, which is returned by reference; on equal
    // lengths the second list receives the items. Callers must go on with the returned list, since
    // either argument may be the one that changed.
    EXPECT_EQ(&UtilityExtensions::MergeLists(one, two), &two);
    EXPECT_EQ(two, (std::vector{2, 1}));
    std::vector<int> none;
    EXPECT_EQ(&UtilityExtensions::MergeLists(none, two), &two);
    EXPECT_EQ(two.size(), 2u);

    std::map<int, std::vector<int>> table;
    // The result refers to the vector inside the map, so both calls append to the same entry.
    Vexlings::Models::Extensions::CollectionsExtension::GetOrAddNew(table, 4).push_back(1);
    Vexlings::Models::Extensions::CollectionsExtension::GetOrAddNew(table, 4).push_back(2);
    EXPECT_EQ(table.at(4), (std::vector{1, 2}));
}

} // namespace
