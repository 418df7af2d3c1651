#pragma once
// A weapon an animal carries: its damage, the shots one use fires, reloading and the race that
// alone may use it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/staticdata/DamageDistribution.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Weapon : public PurchasableVersionedVexlingsEntity {
public:
    DamageDistribution Damage;
    // A factor in the weapon's accuracy score.
    float AdditionalAccuracyScoreMultiplier = 0;
    std::string Description;
    // The shots fired by one use, taken in ascending id order.
    std::vector<std::int32_t> ShotsIds;
    std::optional<std::int32_t> RestrictedToRaceId;
    // Turns of reloading: the weapon fires again after ReloadTime + 1 turns.
    std::uint8_t ReloadTime = 0;
    bool StartsUnloaded = false;

    Weapon() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
