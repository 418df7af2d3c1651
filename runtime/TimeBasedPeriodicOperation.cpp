/*
 * Keeps the time of the next firing on the clock chosen at construction and compares it with that
 * clock at each poll.
 */
#include "runtime/TimeBasedPeriodicOperation.h"

#include "runtime/ValueHelpers.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Utils {

TimeBasedPeriodicOperation::TimeBasedPeriodicOperation(float period, TimeMode timeMode, float initialValue)
    : _period(period), _timeMode(timeMode) {
    if (period <= 0.0f) throw vx::ArgumentOutOfRangeException("period", "Period must be positive!");
    _nextCall = CurrentTime() + period + initialValue;
}

bool TimeBasedPeriodicOperation::IsTimeToExecute() {
    if (_nextCall > CurrentTime()) return false;
    // Steps from the planned time, not from now, so late polls don't shift the rhythm: with period
    // 2 and a firing due at 12, polls at 17 fire for 12, 14 and 16, then wait for 18.
    _nextCall += _period;
    return true;
}

void TimeBasedPeriodicOperation::Reset() { _nextCall = CurrentTime() + _period; }

float TimeBasedPeriodicOperation::CurrentTime() const {
    switch (_timeMode) {
    case TimeMode::ScaledTime: return Engine::Time::time();
    case TimeMode::UnscaledTime: return Engine::Time::realtimeSinceStartup();
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(ToString(_timeMode));
}

} // namespace Vexlings::Game::Utils
