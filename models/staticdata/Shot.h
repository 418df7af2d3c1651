#pragma once
// One projectile fired by one use of a weapon: which projectile, when after the trigger, with what
// power, deviation and flight, and the behaviours the fired projectile gets.

#include <cstdint>
#include <string>
#include <vector>

#include "models/IVersioned.h"
#include "models/staticdata/TrajectoryType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class IBehaviourRegistry;

class Shot : public VexlingsEntity, public IVersioned {
public:
    std::int32_t ProjectileId = 0;
    // Seconds after the trigger, counted in fixed physics steps.
    float Delay = 0;
    float PowerModifier = 0;
    // Degrees added to the aimed direction.
    float Deviation = 0;
    // When not 0, a further (r − 0.5) × this many degrees, r from the match's random numbers.
    float MaxRandomAdditionalDeviation = 0;
    // Not zero by default, so a stored Unknown reads back as Normal.
    TrajectoryType Trajectory = TrajectoryType::Normal;
    // Full names of the behaviours attached to the fired projectile, as the data gives them (none
    // when it gives no list); use KnownBehaviors to act on them.
    std::optional<std::vector<std::string>> Behaviors;

    Shot() = default;

    // The names of Behaviors that the registry knows; unknown ones are logged and left out.
    std::vector<std::string> KnownBehaviors(const IBehaviourRegistry& registry) const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
