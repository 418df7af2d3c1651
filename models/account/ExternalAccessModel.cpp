/*
 * Ties the five members of the external access record to their JSON names.
 */
#include "models/account/ExternalAccessModel.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& ExternalAccessModel::Describe() {
    using M = ExternalAccessModel;
    // As a function-local static, the table is built once, even when several threads make the
    // first call together, and the returned reference stays valid until the program shuts down.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("ExternalAccessModel")
                                                 .Field("Username", &M::Username)
                                                 .Field("Provider", &M::Provider)
                                                 .Field("ExternalAccessToken", &M::ExternalAccessToken)
                                                 .Field("FullName", &M::FullName)
                                                 .Field("Email", &M::Email)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
