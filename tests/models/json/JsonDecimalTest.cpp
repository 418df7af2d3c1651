/*
 * Pins how decimals travel through ParseJson and ToJson: digit for digit and with their scale,
 * never by way of a binary float. Till, the test record, holds decimals as plain, optional, list,
 * map and nested members, and its descriptor ties them to their JSON names and defaults. Since a
 * value equal to the default is skipped on reading, the tests also fix what counts as equal, which
 * of several repeated members wins and how an out-of-range number is reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/math/Decimal.h"
#include "models/economy/Currency.h"
#include "models/json/Json.h"
#include "models/json/TypeDescriptor.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

struct Till {
    // Constructor values that differ from the defaults, so that a skipped JSON value shows.
    vx::Decimal Amount = 5;
    // Three different values meet in this member: 7 from the constructor, 1.50 as the declared
    // default and whatever the JSON holds. A result of 7 therefore means that the JSON value was
    // skipped.
    vx::Decimal Fee = 7;
    std::optional<vx::Decimal> Tip;
    std::vector<vx::Decimal> Coins;
    std::map<std::string, vx::Decimal> Rates;
    std::vector<Till> Nested;
    // The descriptor is built once, on first use. The order of registration is the order in which
    // ToJson writes the members.
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Till>("Till")
                                            .Field("Amount", &Till::Amount)
                                            .Field("Fee", &Till::Fee, vx::Decimal::Parse("1.50"))
                                            .Field("Tip", &Till::Tip)
                                            .Field("Coins", &Till::Coins)
                                            .Field("Rates", &Till::Rates)
                                            .Field("Nested", &Till::Nested)
                                            .Build();
        return d;
    }
};

std::string Text(const vx::Decimal& d) { return d.ToString(); }

TEST(JsonDecimalTest, DecimalsKeepEveryDigitAndTheirScaleBothWays) {
    struct Case {
        const char* json;   // the number as the server writes it
        const char* digits; // the decimal read, with its scale
    };
    // The fourth case is the largest decimal there is. Its 96-bit number has no room for one more
    // digit, so the .0 is dropped. Exponents are resolved into plain digits: 1.5e3 gives 1500 and
    // 2E-2 gives 0.02.
    const Case cases[] = {
        {"2.20", "2.20"},
        {"12345678901234567.89", "12345678901234567.89"},
        {"-0.000000000000000000000000001", "-0.000000000000000000000000001"},
        {"79228162514264337593543950335.0", "79228162514264337593543950335"},
        {"1.5e3", "1500"},
        {"2E-2", "0.02"},
        {"123456789012345678901234", "123456789012345678901234"}, // past 64 bits: a float to the parser
        {"42", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Till read = ParseJson<Till>(std::string(R"({"Tip":)") + c.json + "}");
        ASSERT_TRUE(read.Tip.has_value());
        EXPECT_EQ(Text(*read.Tip), c.digits);
        EXPECT_EQ(Text(ParseJson<vx::Decimal>(c.json)), c.digits);
    }

    Till till;
    till.Amount = vx::Decimal::Parse("2.20");
    till.Tip = vx::Decimal::Parse("12345678901234567.89");
    till.Coins = {vx::Decimal::Parse("0.10"), vx::Decimal(3)};
    till.Rates = {{"eur", vx::Decimal::Parse("1.0850")}};
    const std::string text = ToJson(till);
    // A whole decimal is written with .0, so 7 becomes 7.0 and 3 becomes 3.0, while existing
    // digits such as 2.20 stay as they are.
    EXPECT_EQ(text, R"({"Amount":2.20,"Fee":7.0,"Tip":12345678901234567.89,"Coins":[0.10,3.0],"Rates":{"eur":1.0850},"Nested":[]})");
    const Till back = ParseJson<Till>(text);
    EXPECT_EQ(Text(back.Amount), "2.20");
    EXPECT_EQ(Text(*back.Tip), "12345678901234567.89");
    EXPECT_EQ(Text(back.Coins[0]), "0.10");
    EXPECT_EQ(Text(back.Rates.at("eur")), "1.0850");
    EXPECT_EQ(ToJson(back), text);

    const auto price = ParseJson<Currency>(R"({"coins":1234567890123.45,"gems":0.50})");
    EXPECT_EQ(Text(*price.Coins()), "1234567890123.45");
    EXPECT_EQ(Text(*price.Gems()), "0.50");
}

TEST(JsonDecimalTest, ZeroWithAFractionIsTheDefaultAndAnIntegerZeroIsAValue) {
    struct Case {
        const char* json;
        const char* amount;
        const char* fee;
    };
    // Amount declares no default, so zero is its default, and any zero written with a fraction or
    // an exponent leaves the constructor's 5. Fee declares 1.50, so 1.5 and 1.500 leave 7 while
    // 0.0 is stored.
    const Case cases[] = {
        {R"({"Amount":0.0})", "5", "7"},
        {R"({"Amount":0.00,"Fee":1.5})", "5", "7"},  // equal to the declared 1.50 by value
        {R"({"Amount":-0.0,"Fee":1.500})", "5", "7"},
        {R"({"Amount":0e5})", "5", "7"},
        {R"({"Amount":0})", "0", "7"},               // an integer: not compared with a decimal default
        {R"({"Fee":0.0})", "5", "0.0"},              // zero is not this member's default
        {R"({"Fee":1.51})", "5", "1.51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Till read = ParseJson<Till>(c.json);
        EXPECT_EQ(Text(read.Amount), c.amount);
        EXPECT_EQ(Text(read.Fee), c.fee);
    }
}

TEST(JsonDecimalTest, RepeatedMembersTakeTheDigitsOfTheLastOccurrence) {
    // Lists are replaced, not appended to: only 3.75 remains in Coins. The middle Nested is an
    // object where a list belongs, yet the read succeeds because a later occurrence overrides it.
    const Till read = ParseJson<Till>(
        R"({"Tip":1.10,"Coins":[9.9,8.8],"Nested":[{"Tip":0.5}],"Tip":2.250,"Coins":[3.75],"Nested":{"x":1},"Nested":[{"Tip":6.60}]})");
    EXPECT_EQ(Text(*read.Tip), "2.250");
    ASSERT_EQ(read.Coins.size(), 1u);
    EXPECT_EQ(Text(read.Coins[0]), "3.75");
    ASSERT_EQ(read.Nested.size(), 1u);
    EXPECT_EQ(Text(*read.Nested[0].Tip), "6.60");
}

TEST(JsonDecimalTest, NumbersBeyondTheDecimalRangeFailAtTheirMember) {
    // The limit is about 7.9e28 in both directions, so 1e30 and -8e28 are both out of range. The
    // path counts list elements from 0, and the empty record in front takes index 0.
    for (const auto& [json, path] : {std::pair{R"({"Tip":1e30})", "Tip"}, std::pair{R"({"Nested":[{},{"Coins":[1,-8e28]}]})", "Nested[1].Coins[1]"}}) {
        SCOPED_TRACE(json);
        try {
            ParseJson<Till>(json);
            ADD_FAILURE() << "no exception";
        } catch (const JsonReadException& e) {
            EXPECT_EQ(e.Path(), path);
        }
    }
}

} // namespace
