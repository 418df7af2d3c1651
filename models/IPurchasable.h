#pragma once
// Something the player can buy: its price now, whether it is free, whether a player owns it.

#include <optional>

#include "models/economy/Currency.h"
#include "models/IPurchasableBase.h"

namespace Vexlings::Models {

class PlayerFull;

class IPurchasable : public IPurchasableBase {
public:
    // None when the record carries no price at all.
    virtual std::optional<Currency> CurrentPrice() const = 0;
    virtual bool IsFree() const = 0;
    virtual bool IsOwnedBy(const PlayerFull* player) const = 0;
};

} // namespace Vexlings::Models
