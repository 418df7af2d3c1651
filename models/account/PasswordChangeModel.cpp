/*
 * Registers the three members of PasswordChangeModel with the JSON layer under fixed names. The
 * descriptor is a function-local static, so the first call builds it and later calls return the
 * same object.
 */
#include "models/account/PasswordChangeModel.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& PasswordChangeModel::Describe() {
    using M = PasswordChangeModel;
    // The quoted names are the JSON member names, so renaming a C++ member must leave them as they
    // are.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("PasswordChangeModel")
                                                 .Field("OldPassword", &M::OldPassword)
                                                 .Field("NewPassword", &M::NewPassword)
                                                 .Field("RecoveryEmail", &M::RecoveryEmail)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
