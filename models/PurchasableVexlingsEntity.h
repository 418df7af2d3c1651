#pragma once
// Base of the entities the player can buy: a list price (JSON member "BasePrice") from which the
// current price, the free flag and ownership are answered.

#include <optional>

#include "models/economy/Currency.h"
#include "models/IPurchasable.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class PurchasableVexlingsEntity : public VexlingsEntity, public IPurchasable {
public:
    std::int32_t Id() const override { return VexlingsEntity::Id(); }
    void SetId(std::int32_t id) override { VexlingsEntity::SetId(id); }

    // What the logged-in player pays now: the base price, or for kinds priced by how many the
    // player owns (races, weapons, colour sets, banners) the price grown with that count.
    // NotPurchaseable (and a warning) for such an item the player already owns. Before log-in
    // nothing is owned and the base price holds.
    std::optional<Currency> CurrentPrice() const override;
    // Both amounts present and 0; an absent amount is not free.
    bool IsFree() const override;
    // The player's owned ids of this entity's type hold its id. ArgumentNullException for no player.
    bool IsOwnedBy(const PlayerFull* player) const override;

    void SetBasePrice(std::optional<Currency> basePrice) { _basePrice = std::move(basePrice); }

    static const TypeDescriptor& Describe();

protected:
    PurchasableVexlingsEntity() = default;
    PurchasableVexlingsEntity(const PurchasableVexlingsEntity&) = default;
    PurchasableVexlingsEntity& operator=(const PurchasableVexlingsEntity&) = default;
    PurchasableVexlingsEntity(PurchasableVexlingsEntity&&) = default;
    PurchasableVexlingsEntity& operator=(PurchasableVexlingsEntity&&) = default;

    const std::optional<Currency>& BasePrice() const noexcept { return _basePrice; }

private:
    std::optional<Currency> _basePrice;
};

} // namespace Vexlings::Models
