/*
 * Answers what an item costs, whether it is free and whether a player owns it, from the base price
 * and the player's owned ids. Those ids are asked for by typeid(*this), which names the concrete
 * class of the item and not this base.
 */
#include "models/PurchasableVexlingsEntity.h"

#include <algorithm>
#include <vector>

#include "runtime/LoggedInPlayer.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/player/PlayerFull.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

bool PurchasableVexlingsEntity::IsFree() const {
    // The presence of a price is tested first, so an item without one is not free and the empty
    // optional is never dereferenced.
    return _basePrice && _basePrice->Coins() == vx::Decimal::Zero && _basePrice->Gems() == vx::Decimal::Zero;
}

std::optional<Currency> PurchasableVexlingsEntity::CurrentPrice() const {
    // A fixed price is returned before ownership is looked at, so such an item keeps its base
    // price even when the player owns it.
    if (!Extensions::ExtensionMethods::IsProgressivelyPriced(this)) return _basePrice;
    const auto player = Game::Utils::LoggedInPlayer::Get();
    if (player == nullptr) return _basePrice;
    const std::vector<std::int32_t>& owned = player->GetPossessions(typeid(*this));
    if (std::find(owned.begin(), owned.end(), Id()) == owned.end()) {
        // Without a base price there is nothing to grow.
        if (!_basePrice) return _basePrice;
        // The count of owned ids of this type sets the growth: the first purchase passes 0, and a
        // player with three passes 3.
        return Extensions::ExtensionMethods::GetPriceBasedOnOwnedItems(*_basePrice, static_cast<std::int32_t>(owned.size()));
    }
    Engine::Debug::LogWarning(vx::Format("GetCurrentPrice<{0}>() called on an item ({1}) that's already purchased",
                                         vx::ShortTypeName(typeid(*this)), Id()));
    // Reached only by a progressively priced item whose id is already in the owned list.
    return Currency::NotPurchaseable;
}

bool PurchasableVexlingsEntity::IsOwnedBy(const PlayerFull* player) const {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    const std::vector<std::int32_t>& owned = player->GetPossessions(typeid(*this));
    return std::find(owned.begin(), owned.end(), Id()) != owned.end();
}

const TypeDescriptor& PurchasableVexlingsEntity::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<PurchasableVexlingsEntity>("PurchasableVexlingsEntity")
                                                 .Base<VexlingsEntity>()
                                                 .Field("BasePrice", &PurchasableVexlingsEntity::_basePrice)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
