/*
 * Describes BuildingElement to the model's type descriptors by pairing names with member pointers,
 * on top of the VexlingsEntity base.
 */
#include "models/fortress/BuildingElement.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& BuildingElement::Describe() {
    using E = BuildingElement;
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe, and the returned reference stays valid until static objects are destroyed. The
    // names are plain strings, so renaming a member does not change its described name, and a new
    // member is not described until it gets a Field line here.
    static const TypeDescriptor descriptor = TypeDescriptor::For<E>("BuildingElement")
                                                 .Base<VexlingsEntity>()
                                                 .Field("OffsetX", &E::OffsetX)
                                                 .Field("OffsetY", &E::OffsetY)
                                                 .Field("RotationZ", &E::RotationZ)
                                                 .Field("FlipX", &E::FlipX)
                                                 .Field("FlipY", &E::FlipY)
                                                 .Field("ElementId", &E::ElementId)
                                                 .Field("Type", &E::Type)
                                                 .Field("IsCustom", &E::IsCustom)
                                                 .Field("Elements", &E::Elements)
                                                 .Field("LinkedBodyA", &E::LinkedBodyA)
                                                 .Field("LinkedBodyB", &E::LinkedBodyB)
                                                 .Field("CustomParameter", &E::CustomParameter)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
