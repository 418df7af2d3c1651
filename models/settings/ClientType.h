#pragma once
// The client's platform as the server knows it: sent at log-in and with the device fingerprint, and
// used by the server to pick what a device can run. Bit flags.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings {

VX_FLAGS_ENUM(ClientType, std::int32_t, (Undefined, 0), (JavaScript, 1), (PC, 2), (iOS_32, 4), (iOS_64, 8),
              (MacOS, 16), (Android_Arm_32, 32), (Android_Intel_32, 64), (Android_Arm_64, 128),
              (Android_Intel_64, 256), (Android_Arm_OS9, 512), (Android_Arm_Exynos, 1024), (WinPhone, 2048),
              (WebJobs, 4096));

} // namespace Vexlings
