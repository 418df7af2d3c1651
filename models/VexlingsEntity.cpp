/*
 * Supplies the text form of a record and the base table that derived records take in ahead of
 * their own members.
 */
#include "models/VexlingsEntity.h"

#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

std::string VexlingsEntity::ToString() const {
    // Both accessors are virtual, so a derived record's override decides what is printed, and the
    // name may be absent.
    return vx::Format("{0} - {1}", Id(), Name());
}

const TypeDescriptor& VexlingsEntity::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<VexlingsEntity>("VexlingsEntity")
                                                 .Property("Id", &VexlingsEntity::Id, &VexlingsEntity::SetId)
                                                 .Property("Name", &VexlingsEntity::Name, &VexlingsEntity::SetName)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
