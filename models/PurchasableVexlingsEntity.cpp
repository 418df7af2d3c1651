#include "models/PurchasableVexlingsEntity.h"

#include "base/Exception.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

bool PurchasableVexlingsEntity::IsFree() const {
    return _basePrice && _basePrice->Coins() == vx::Decimal::Zero && _basePrice->Gems() == vx::Decimal::Zero;
}

bool PurchasableVexlingsEntity::IsOwnedBy(const PlayerFull* player) const {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return false;
}

const TypeDescriptor& PurchasableVexlingsEntity::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<PurchasableVexlingsEntity>("PurchasableVexlingsEntity")
                                                 .Base<VexlingsEntity>()
                                                 .Field("BasePrice", &PurchasableVexlingsEntity::_basePrice)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
