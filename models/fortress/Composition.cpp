/*
 * Registers a match set-up's stored fields and its three computed readiness flags in one type
 * descriptor, on top of what the base entity describes.
 */
#include "models/fortress/Composition.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Composition::Describe() {
    using C = Composition;
    // Property entries name const methods instead of members, so the three flags are worked out
    // from the optional fields and have no storage of their own. The static is built on the first
    // call and shared by later ones.
    static const TypeDescriptor descriptor = TypeDescriptor::For<C>("Composition")
                                                 .Base<VexlingsEntity>()
                                                 .Field("RaceId", &C::RaceId)
                                                 .Field("SkinId", &C::SkinId)
                                                 .Field("Fortress", &C::Fortress)
                                                 .Field("FortressId", &C::FortressId)
                                                 .Field("WeaponsIds", &C::WeaponsIds)
                                                 .Property("IsRaceConfigured", &C::IsRaceConfigured)
                                                 .Property("IsFortressConfigured", &C::IsFortressConfigured)
                                                 .Property("AreWeaponsConfigured", &C::AreWeaponsConfigured)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
