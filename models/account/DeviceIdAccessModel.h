#pragma once
// The body of "accounts/authmode", which asks the server how this device may log in: the stored
// player name and the device's identity.

#include <optional>
#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

class DeviceIdAccessModel {
public:
    // None when no player name is stored.
    std::optional<std::string> Username;
    std::string DeviceId;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
