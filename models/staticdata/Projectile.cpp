/*
 * Narrows a projectile's behaviour names to those the registry knows and describes the record's
 * JSON members. The private material and factors go through accessors, while the public list of
 * names is bound directly.
 */
#include "models/staticdata/Projectile.h"

#include "base/text/Format.h"
#include "models/IBehaviourRegistry.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

std::vector<std::string> Projectile::KnownBehaviors(const IBehaviourRegistry& registry) const {
    // The text identifies this record to the registry, for example "projectile 12" for id 12.
    return registry.FilterKnown(Behaviors, vx::Format("projectile {0}", Id()));
}

const TypeDescriptor& Projectile::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Projectile>("Projectile")
            .Base<VexlingsEntity>()
            .Property("MaterialId", &Projectile::MaterialId, &Projectile::SetMaterialId)
            .Property("DensityModifier", &Projectile::DensityModifier, &Projectile::SetDensityModifier)
            .Property("DurabilityModifier", &Projectile::DurabilityModifier, &Projectile::SetDurabilityModifier)
            .Field("Behaviors", &Projectile::Behaviors)
            .Base<IVersioned>()
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
