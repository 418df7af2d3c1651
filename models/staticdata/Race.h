#pragma once
// A playable race: its skins, the blocks and weapons reserved to it, its special move, colour,
// hit-point and voice factors, habitat and the names of its three animals.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/Habitat.h"
#include "models/PurchasableVersionedVexlingsEntity.h"
#include "models/staticdata/SpecialMove.h"

namespace Vexlings::Models {

class Race : public PurchasableVersionedVexlingsEntity {
public:
    // Hit points of each animal before the race's modifier.
    static inline const std::map<AnimalType, float> DefaultHitPoints{
        {AnimalType::Small, 100.0f}, {AnimalType::Tall, 125.0f}, {AnimalType::Fat, 150.0f}};

    // The lists and the names below are none unless the data gives them (an empty list is
    // something else, and travels back as such).
    std::optional<std::vector<std::int32_t>> SkinsIds;
    std::optional<std::vector<std::int32_t>> SpecialBlocksIds;
    std::optional<std::vector<std::int32_t>> SpecialWeaponsIds;
    std::optional<Models::SpecialMove> SpecialMove;
    // Red, green, blue and alpha packed from the highest byte down.
    std::int32_t Color = 0;
    // Multiplies DefaultHitPoints. Not zero by default, so a stored 0 reads back as 1.
    float HitPointsModifier = 1.0f;
    float PitchModifier = 0;
    // Used when a skin names no habitat of its own.
    Habitat DefaultHabitat = Habitat::Jungle;
    std::optional<std::map<AnimalType, std::string>> AnimalNames;

    Race() = default;

    // Start of the current free-race week: the latest Monday 04:00 UTC that is not after now.
    static vx::DateTime GetFreeWeekStartUtc();

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
