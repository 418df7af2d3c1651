#pragma once
// A ranked standing that also carries the state of an edge fight, the series of decisive matches
// played in a promotion or retrogression zone.

#include <cstdint>
#include <optional>

#include "base/time/DateTime.h"
#include "models/ranking/IRankedStatus.h"
#include "models/ranking/RankedSeasonStatus.h"

namespace Vexlings::Models {

class IRankedStatusWithEdgeFight : public IRankedStatus {
public:
    // Set while an edge fight runs.
    virtual const std::optional<vx::DateTime>& EdgeFightElapsedTime() const = 0;
    virtual void SetEdgeFightElapsedTime(std::optional<vx::DateTime> time) = 0;
    // Bit n: match n has been played; bit n + 4: it was won.
    virtual std::uint8_t EdgeFightStatus() const = 0;
    virtual void SetEdgeFightStatus(std::uint8_t status) = 0;
    virtual RankedSeasonStatus SeasonStatus() const = 0;
};

} // namespace Vexlings::Models
