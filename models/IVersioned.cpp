/*
 * Builds the shared table of the two versioning members, ready to be taken in by the tables of
 * versioned records.
 */
#include "models/IVersioned.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& IVersioned::Describe() {
    // The accessors are virtual, so calls through these pointers reach the override of a record
    // that stores the values itself.
    static const TypeDescriptor descriptor = TypeDescriptor::For<IVersioned>("IVersioned")
                                                 .Property("RowVersion", &IVersioned::RowVersion, &IVersioned::SetRowVersion)
                                                 .Property("Availability", &IVersioned::Availability, &IVersioned::SetAvailability)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
