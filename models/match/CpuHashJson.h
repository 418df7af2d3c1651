#pragma once
// How a device's processor hash travels in the match-log records: a number when the device has
// one, absent (not the text "NaN", which the server's number member would refuse) when it has none.

#include <cmath>
#include <limits>
#include <optional>

namespace Vexlings::Models::CpuHashJson {

inline std::optional<float> Write(float hash) {
    return std::isfinite(hash) ? std::optional<float>(hash) : std::nullopt;
}

inline float Read(std::optional<float> hash) {
    return hash ? *hash : std::numeric_limits<float>::quiet_NaN();
}

} // namespace Vexlings::Models::CpuHashJson
