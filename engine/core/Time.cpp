/*
 * Answers time queries from the single state behind GetTimeState(). The general time and delta
 * getters choose between frame and fixed-step fields by inFixedTimeStep, so the same call suits
 * both kinds of update. Real time is instead read from Clock at each call and measured from the
 * start stamp that ResetTime() takes.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/EngineState.h"

#include "base/errors/Exception.h"

#include <cmath>

namespace Engine {
namespace detail {

TimeState& GetTimeState() {
    static TimeState state;
    return state;
}

void ResetTime() {
    TimeState& t = GetTimeState();
    t = TimeState{};
    // One clock reading fills both stamps, so they start equal; it must follow the reset above,
    // which would overwrite them.
    t.startRealtime = t.lastRealtime = Clock::RealtimeSeconds();
}

} // namespace detail

namespace {
detail::TimeState& T() { return detail::GetTimeState(); }
} // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return T().inFixedTimeStep ? T().fixedTime : T().time; }
float Time::deltaTime() { return T().inFixedTimeStep ? T().fixedDeltaTimeF : static_cast<float>(T().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::unscaledTimeAsDouble() { return T().inFixedTimeStep ? T().fixedUnscaledTime : T().unscaledTime; }
float Time::unscaledDeltaTime() {
    return T().inFixedTimeStep ? T().fixedDeltaTimeF : static_cast<float>(T().unscaledDeltaTime);
}
// Reads the frame value even inside a fixed step, unlike deltaTime().
float Time::smoothDeltaTime() { return static_cast<float>(T().smoothDeltaTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
double Time::fixedTimeAsDouble() { return T().fixedTime; }
float Time::fixedUnscaledTime() { return static_cast<float>(T().fixedUnscaledTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTimeF; }
float Time::fixedUnscaledDeltaTime() { return T().fixedDeltaTimeF; }

void Time::SetFixedDeltaTime(float seconds) {
    // The negated test also rejects NaN, for which every ordered comparison is false.
    if (!(seconds > 0.0f)) throw vx::ArgumentOutOfRangeException("fixedDeltaTime", "The fixed time step must be positive.");
    // The getters return this float as given, while the double kept beside it is rounded: 0.025f
    // is about 0.02500000037, which becomes 25000000 nanoseconds and so 0.025.
    T().fixedDeltaTimeF = seconds;
    // Stored on a nanosecond grid so that frames of the same nominal length line up with the steps
    // exactly (0.025f is not 0.025 in double).
    T().fixedDeltaTime = std::nearbyint(static_cast<double>(seconds) * 1e9) / 1e9;
}

float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float value) {
    // Zero passes, and NaN is rejected along with negatives.
    if (!(value >= 0.0f)) throw vx::ArgumentOutOfRangeException("timeScale", "Time scale must not be negative.");
    T().timeScale = value;
}

float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) throw vx::ArgumentOutOfRangeException("maximumDeltaTime", "The maximum frame time must be positive.");
    T().maximumDeltaTime = seconds;
}

int Time::frameCount() { return T().frameCount; }
std::int64_t Time::fixedStepCount() { return T().fixedStepCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
// Keeps advancing within a frame, so two calls in the same update can differ.
double Time::realtimeSinceStartupAsDouble() { return Clock::RealtimeSeconds() - T().startRealtime; }
// Subtracted in double before narrowing, which keeps small differences exact late in a long run.
// Inside a fixed step the minuend is fixedTime.
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - T().levelLoadTime); }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

} // namespace Engine
