#pragma once
// An amount in gems and coins, each of which may be absent.

#include <optional>

#include "base/math/Decimal.h"

namespace Vexlings::Models {

class ICurrency {
public:
    virtual std::optional<vx::Decimal> Gems() const = 0;
    virtual void SetGems(std::optional<vx::Decimal> gems) = 0;
    virtual std::optional<vx::Decimal> Coins() const = 0;
    virtual void SetCoins(std::optional<vx::Decimal> coins) = 0;

protected:
    // Not destroyed through the interface, so that amounts stay literal types and the shared
    // constants are built at compile time.
    constexpr ICurrency() noexcept = default;
    constexpr ICurrency(const ICurrency&) noexcept = default;
    constexpr ICurrency& operator=(const ICurrency&) noexcept = default;
    ~ICurrency() = default;
};

} // namespace Vexlings::Models
