#include <gtest/gtest.h>

#include <optional>

#include "base/math/Decimal.h"
#include "models/economy/Currency.h"

namespace {

using Vexlings::Models::Currency;
using std::nullopt;

TEST(CurrencyTest, TextForm) {
    EXPECT_EQ(Currency(5, nullopt).ToString(), "05 Coins");
    EXPECT_EQ(Currency(5, 12).ToString(), "05 Coins | 12 Gems");
    EXPECT_EQ(Currency(nullopt, 12).ToString(), "12 Gems");
    EXPECT_EQ(Currency::NotPurchaseable.ToString(), "Not being sold");
    EXPECT_EQ(Currency(120, nullopt).ToString(), "120 Coins");
}

TEST(CurrencyTest, CanAfford) {
    const Currency balance(10, 0);
    EXPECT_FALSE(balance.CanAfford(Currency(20, nullopt), false));
    EXPECT_FALSE(balance.CanAfford(Currency(5, 3), false));
    EXPECT_TRUE(balance.CanAfford(Currency(5, 3), true));
    EXPECT_TRUE(balance.CanAfford(Currency(10, 0), false));
    EXPECT_TRUE(Currency(nullopt, 5).CanAfford(Currency(1000, nullopt), false));
    EXPECT_TRUE(Currency(nullopt, nullopt).CanAfford(Currency(nullopt, 7), false));
}

TEST(CurrencyTest, AdditionAndSubtractionPerAmount) {
    const Currency sum = Currency(100, nullopt) + Currency(nullopt, 5);
    EXPECT_EQ(sum.Coins(), vx::Decimal(100));
    EXPECT_EQ(sum.Gems(), vx::Decimal(5));
    const Currency difference = Currency(100, nullopt) - Currency(30, nullopt);
    EXPECT_EQ(difference.Coins(), vx::Decimal(70));
    EXPECT_FALSE(difference.Gems().has_value());
    EXPECT_TRUE((std::optional<Currency>() + Currency(1, 2)).SameValue(Currency(1, 2)));
    EXPECT_TRUE((Currency(1, 2) + std::optional<Currency>()).SameValue(Currency(1, 2)));
    EXPECT_TRUE((std::optional<Currency>() - Currency(1, nullopt)).SameValue(Currency(-1, nullopt)));
}

TEST(CurrencyTest, SameValueRawAmountAndName) {
    EXPECT_TRUE(Currency(1, nullopt).SameValue(Currency(vx::Decimal::Parse("1.00"), nullopt)));
    EXPECT_FALSE(Currency(1, nullopt).SameValue(Currency(1, 0)));
    EXPECT_FALSE(Currency::Free.SameValue(std::nullopt));
    EXPECT_EQ(Currency(3, 4).RawAmount(), vx::Decimal(3));
    EXPECT_EQ(Currency(nullopt, 4).RawAmount(), vx::Decimal(4));
    EXPECT_EQ(Currency(3, 4).CurrencyName(), "Coins");
    EXPECT_EQ(Currency(nullopt, 4).CurrencyName(), "Gems");
    EXPECT_THROW(Currency::NotPurchaseable.RawAmount(), vx::InvalidOperationException);
}

} // namespace
