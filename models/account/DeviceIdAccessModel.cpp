/*
 * Ties the two members of the request to their JSON names. The player name is spelled "Username"
 * here but "UserName" in the registration body, so the two are written differently.
 */
#include "models/account/DeviceIdAccessModel.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& DeviceIdAccessModel::Describe() {
    using M = DeviceIdAccessModel;
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("DeviceIdAccessModel")
                                                 .Field("Username", &M::Username)
                                                 .Field("DeviceId", &M::DeviceId)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
