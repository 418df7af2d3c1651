#pragma once
// One batch of a match's log lines as the server receives it, with the device and build that
// wrote them, so that the logs of the two devices of a diverged match can be compared.

#include "models/match/ScreenSide.h"
#include "models/settings/ClientType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

class MatchLogsUpdate {
public:
    std::int32_t MatchId = 0;
    ScreenSide Side = ScreenSide::LeftSide;
    std::int32_t PlayerId = 0;
    // The lines, each preceded by "§".
    std::string Logs;
    std::string DeviceModel;
    std::string OperatingSystem;
    std::string ProcessorType;
    // "{0} MB RAM".
    std::string SystemMemorySize;
    // The match was resumed rather than started on this device.
    bool IsResumed = false;
    Vexlings::ClientType ClientType = Vexlings::ClientType::Undefined;
    // Not a number while the device has no hash; the JSON form then leaves the member out, since
    // JSON has no number for it.
    float CpuHash = 0.0f;
    std::int64_t Version = 0;

    static const TypeDescriptor& Describe();

private:
    std::optional<float> CpuHashInJson() const;
    void SetCpuHashInJson(std::optional<float> hash);
};

} // namespace Vexlings::Models
