/*
 * Describes the JSON members of a weapon after those of its purchasable, versioned base. Shots are
 * listed by id, and the race restriction is optional, so an absent one stays distinct from race id
 * 0.
 */
#include "models/staticdata/Weapon.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Weapon::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Weapon>("Weapon")
            .Base<PurchasableVersionedVexlingsEntity>()
            .Field("Damage", &Weapon::Damage)
            .Field("AdditionalAccuracyScoreMultiplier", &Weapon::AdditionalAccuracyScoreMultiplier)
            .Field("Description", &Weapon::Description)
            .Field("ShotsIds", &Weapon::ShotsIds)
            .Field("RestrictedToRaceId", &Weapon::RestrictedToRaceId)
            .Field("ReloadTime", &Weapon::ReloadTime)
            .Field("StartsUnloaded", &Weapon::StartsUnloaded)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
