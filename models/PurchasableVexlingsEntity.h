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

    // The base price. Kinds priced by how many the player owns replace this.
    std::optional<Currency> CurrentPrice() const override { return _basePrice; }
    // Both amounts present and 0; an absent amount is not free.
    bool IsFree() const override;
    // ArgumentNullException for no player. Without a record of possessions nothing is owned; the
    // purchasable kinds replace this with their possession rule.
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
