/*
 * Ties the members of the registration body to their JSON names. The names are separate strings,
 * so renaming a C++ member does not change the JSON until its string is changed too.
 */
#include "models/account/AccountCreationModel.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& AccountCreationModel::Describe() {
    using M = AccountCreationModel;
    // The password and its confirmation are listed as two independent members; the table itself
    // does not compare them.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("AccountCreationModel")
                                                 .Field("UserName", &M::UserName)
                                                 .Field("Password", &M::Password)
                                                 .Field("ConfirmPassword", &M::ConfirmPassword)
                                                 .Field("IsDeviceBased", &M::IsDeviceBased)
                                                 .Field("PortraitAnimal", &M::PortraitAnimal)
                                                 .Field("ColorSetId", &M::ColorSetId)
                                                 .Field("TimezoneUtcOffset", &M::TimezoneUtcOffset)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
