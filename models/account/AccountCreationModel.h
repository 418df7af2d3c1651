#pragma once
// The body of a registration ("accounts/register"): the chosen nickname, the account's password
// twice, whether the account is bound to this device, and the profile's first portrait and colours.

#include <cstdint>
#include <string>

#include "models/staticdata/AnimalType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class AccountCreationModel {
public:
    std::string UserName;
    // For a device-based account, the per-install secret that stands for the device.
    std::string Password;
    std::string ConfirmPassword;
    bool IsDeviceBased = false;
    AnimalType PortraitAnimal = AnimalType::Small;
    std::int32_t ColorSetId = 0;
    // The device's offset from UTC in whole minutes.
    std::int16_t TimezoneUtcOffset = 0;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
