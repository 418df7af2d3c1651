#pragma once
// One side's set-up for a match: race and skin, fortress and a weapon for each animal.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "models/staticdata/AnimalType.h"
#include "models/fortress/FortressFull.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Composition : public VexlingsEntity {
public:
    std::optional<std::int32_t> RaceId;
    std::optional<std::int32_t> SkinId;
    std::shared_ptr<FortressFull> Fortress;
    std::optional<std::int32_t> FortressId;
    // Weapon id per animal.
    std::optional<std::map<AnimalType, std::int32_t>> WeaponsIds;

    Composition() = default;

    // Race and skin both present.
    bool IsRaceConfigured() const noexcept { return RaceId && SkinId; }
    bool IsFortressConfigured() const noexcept { return FortressId.has_value(); }
    // A weapon for each of the three animals.
    bool AreWeaponsConfigured() const noexcept { return WeaponsIds && WeaponsIds->size() == 3; }

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
