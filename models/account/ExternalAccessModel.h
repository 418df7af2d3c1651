#pragma once
// The body of an external log-in or binding: who the user is at the identity provider and the
// provider's proof of it (its access token or authorisation code).

#include "models/player/ExternalAccountProvider.h"

#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

class ExternalAccessModel {
public:
    // The provider's id of the user.
    std::string Username;
    ExternalAccountProvider Provider = ExternalAccountProvider::Undefined;
    std::string ExternalAccessToken;
    std::string FullName;
    std::string Email;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
