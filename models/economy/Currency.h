#pragma once
// An amount in coins and gems, serving as price, balance and payment. Either amount may be absent.

#include <optional>
#include <string>

#include "base/math/Decimal.h"
#include "models/economy/ICurrency.h"

namespace Vexlings::Models {

class TypeDescriptor;

class Currency final : public ICurrency {
public:
    // Both amounts present and 0.
    static const Currency Free;
    // Both amounts absent.
    static const Currency NotPurchaseable;

    constexpr Currency() noexcept = default;
    constexpr Currency(std::optional<vx::Decimal> coins, std::optional<vx::Decimal> gems) noexcept
        : _gems(gems), _coins(coins) {}

    std::optional<vx::Decimal> Gems() const override { return _gems; }
    void SetGems(std::optional<vx::Decimal> gems) override { _gems = gems; }
    std::optional<vx::Decimal> Coins() const override { return _coins; }
    void SetCoins(std::optional<vx::Decimal> coins) override { _coins = coins; }

    // Both amounts equal: both absent, or both present with equal values. False for no other.
    bool SameValue(const std::optional<Currency>& comparedCurrency) const;
    // A balance without coins is not compared on coins; a gem shortfall passes when the flag allows
    // gems still to be bought.
    bool CanAfford(const Currency& expense, bool trueIfCanBePaidWithYetToBePurchasedGems) const;
    // The coins when present, else the gems; InvalidOperationException when neither is.
    vx::Decimal RawAmount() const;
    // "Coins" when coins are present, else "Gems".
    std::string CurrencyName() const;
    // "05 Coins", "05 Coins | 12 Gems", "12 Gems", or "Not being sold".
    std::string ToString() const;

    // Per amount: the sum when both have it, the one present, or absent. A missing operand gives the
    // other one's amounts.
    friend Currency operator+(const std::optional<Currency>& left, const std::optional<Currency>& right);
    // Adds the right operand's amounts negated.
    friend Currency operator-(const std::optional<Currency>& left, const std::optional<Currency>& right);

    static const TypeDescriptor& Describe();

private:
    std::optional<vx::Decimal> _gems;
    std::optional<vx::Decimal> _coins;
};

inline constexpr Currency Currency::Free{vx::Decimal::Zero, vx::Decimal::Zero};
inline constexpr Currency Currency::NotPurchaseable{};

} // namespace Vexlings::Models
