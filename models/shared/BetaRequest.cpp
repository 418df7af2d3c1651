/*
 * Describes the fields of a beta request, on top of those of its base entity, so that generic code
 * can handle them by name.
 */
#include "models/shared/BetaRequest.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& BetaRequest::Describe() {
    using B = BetaRequest;
    // Created on the first call and reused afterwards, so callers can keep the reference; a field
    // left out here stays unknown to the descriptor.
    static const TypeDescriptor descriptor = TypeDescriptor::For<B>("BetaRequest")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Email", &B::Email)
                                                 .Field("Notes", &B::Notes)
                                                 .Field("Pledge", &B::Pledge)
                                                 .Field("Accepted", &B::Accepted)
                                                 .Field("Platforms", &B::Platforms)
                                                 .Field("Language", &B::Language)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
