/*
 * Describes the JSON members of a skin on top of those of its purchasable, versioned base: the
 * texts and the two maps keyed by animal type.
 */
#include "models/staticdata/Skin.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Skin::Describe() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const TypeDescriptor descriptor = TypeDescriptor::For<Skin>("Skin")
                                                 .Base<PurchasableVersionedVexlingsEntity>()
                                                 .Field("DisplayedName", &Skin::DisplayedName)
                                                 .Field("Description", &Skin::Description)
                                                 .Field("Motto", &Skin::Motto)
                                                 .Field("PitchModifiers", &Skin::PitchModifiers)
                                                 .Field("AnimalNames", &Skin::AnimalNames)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
