/*
 * Resolves the behaviours of a shot against the registry and describes its JSON members. The list
 * of behaviours is optional here, so its absence is handled before the registry is asked.
 */
#include "models/staticdata/Shot.h"

#include "base/text/Format.h"
#include "models/IBehaviourRegistry.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

std::vector<std::string> Shot::KnownBehaviors(const IBehaviourRegistry& registry) const {
    // Dereferencing an absent optional is undefined, so a shot without a list returns no names at
    // this point.
    if (!Behaviors) return {};
    return registry.FilterKnown(*Behaviors, vx::Format("shot {0}", Id()));
}

const TypeDescriptor& Shot::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Shot>("Shot")
            .Base<VexlingsEntity>()
            .Field("ProjectileId", &Shot::ProjectileId)
            .Field("Delay", &Shot::Delay)
            .Field("PowerModifier", &Shot::PowerModifier)
            .Field("Deviation", &Shot::Deviation)
            .Field("MaxRandomAdditionalDeviation", &Shot::MaxRandomAdditionalDeviation)
            .Field("Trajectory", &Shot::Trajectory)
            .Field("Behaviors", &Shot::Behaviors)
            .Base<IVersioned>()
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
