#pragma once
// The body of "accounts/changepassword": the password in use, the new one and the address where a
// forgotten password can be reset.

#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

class PasswordChangeModel {
public:
    PasswordChangeModel() = default;
    PasswordChangeModel(std::string oldPassword, std::string newPassword, std::string recoveryEmail)
        : OldPassword(std::move(oldPassword)), NewPassword(std::move(newPassword)),
          RecoveryEmail(std::move(recoveryEmail)) {}

    std::string OldPassword;
    std::string NewPassword;
    std::string RecoveryEmail;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
