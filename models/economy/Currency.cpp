/*
 * Implements comparison, affordability, arithmetic and text for amounts in which coins and gems
 * may each be absent. Absent is kept apart from 0 throughout: 0 is a real amount, absent means the
 * currency plays no part. Addition works per currency through AddAmounts, and subtraction is
 * addition of negated amounts.
 */
#include "models/economy/Currency.h"

#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

// 5 and 3 give 8, 5 and absent give 5, and two absent amounts stay absent.
std::optional<vx::Decimal> AddAmounts(const std::optional<vx::Decimal>& a, const std::optional<vx::Decimal>& b) {
    if (a && b) return *a + *b;
    return a ? a : b;
}

std::optional<vx::Decimal> Negated(const std::optional<vx::Decimal>& a) {
    if (a) return -*a;
    return std::nullopt;
}

} // namespace

// 0 coins and absent coins are different values here, so Free does not equal NotPurchaseable.
bool Currency::SameValue(const std::optional<Currency>& comparedCurrency) const {
    if (!comparedCurrency) return false;
    return _coins == comparedCurrency->_coins && _gems == comparedCurrency->_gems;
}

bool Currency::CanAfford(const Currency& expense, bool trueIfCanBePaidWithYetToBePurchasedGems) const {
    // A coin shortfall refuses at once, whatever the flag says; the flag only concerns gems.
    if (expense._coins && _coins && *_coins < *expense._coins) return false;
    if (!expense._gems) return true;
    // With 10 gems against a price of 15, the result is the flag itself.
    return !(_gems && *_gems < *expense._gems && !trueIfCanBePaidWithYetToBePurchasedGems);
}

vx::Decimal Currency::RawAmount() const {
    // Presence decides, not size: 0 coins with 12 gems gives 0.
    if (_coins) return *_coins;
    if (_gems) return *_gems;
    throw vx::InvalidOperationException("Nullable object must have a value.");
}

std::string Currency::CurrencyName() const {
    return _coins ? "Coins" : "Gems";
}

std::string Currency::ToString() const {
    if (_coins) {
        std::string text = vx::Format("{0:00} Coins", *_coins);
        if (_gems) text += " | " + vx::Format("{0:00} Gems", *_gems);
        return text;
    }
    if (_gems) return vx::Format("{0:00} Gems", *_gems);
    return "Not being sold";
}

Currency operator+(const std::optional<Currency>& left, const std::optional<Currency>& right) {
    if (!left) return right ? *right : Currency();
    if (!right) return *left;
    return Currency(AddAmounts(left->_coins, right->_coins), AddAmounts(left->_gems, right->_gems));
}

Currency operator-(const std::optional<Currency>& left, const std::optional<Currency>& right) {
    if (!right) return left ? *left : Currency();
    // Nothing stops at zero: 100 coins minus 30 coins and 5 gems gives 70 coins and -5 gems. A
    // missing left operand gives the right one's amounts negated.
    return left + Currency(Negated(right->_coins), Negated(right->_gems));
}

const TypeDescriptor& Currency::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Currency>("Currency")
                                                 .Property("Gems", &Currency::Gems, &Currency::SetGems)
                                                 .Property("Coins", &Currency::Coins, &Currency::SetCoins)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
