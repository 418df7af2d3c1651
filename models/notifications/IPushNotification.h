#pragma once
// What a sender needs of a push notification: the custom data of its payload, how long the push
// service keeps it and whether a device's settings let it through.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "models/settings/DeviceSettings.h"

namespace Vexlings::Models {

class IPushNotification {
public:
    // Key and text of each custom-data entry, in the order they are written.
    using UserData = std::vector<std::pair<std::string, std::string>>;

    virtual ~IPushNotification() = default;
    virtual UserData GetUserData() const = 0;
    // Seconds.
    virtual std::int32_t TimeToLive() const = 0;
    virtual bool ShouldSendTo(::Vexlings::DeviceSettings deviceSettings) const = 0;
};

} // namespace Vexlings::Models
