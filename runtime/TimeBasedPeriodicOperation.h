#pragma once
// A timer polled by its owner that fires once per period of game time (held by a pause) or of real
// time since the application started. After a long gap it fires on consecutive calls until it has
// caught up, one period per firing.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

class TimeBasedPeriodicOperation {
public:
    VX_ENUM_IN_CLASS(TimeMode, std::uint8_t, (ScaledTime, 0), (UnscaledTime, 1))

    // The first firing comes at now + period + initialValue; a period of 0 or less is refused.
    explicit TimeBasedPeriodicOperation(float period, TimeMode timeMode = TimeMode::ScaledTime,
                                        float initialValue = 0.0f);

    bool IsTimeToExecute();
    // The next firing comes one period from now.
    void Reset();
    // The clock of the time mode, in seconds.
    float CurrentTime() const;

private:
    float _nextCall = 0.0f;
    float _period;
    TimeMode _timeMode;
};

} // namespace Vexlings::Game::Utils
