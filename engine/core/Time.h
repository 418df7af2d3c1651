#pragma once
// Game time of the frame loop: scaled and unscaled time, frame and fixed-step durations, time scale.
// Inside FixedUpdate, time() and deltaTime() report the fixed step's values.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    // Scaled frame duration smoothed over recent frames.
    static float smoothDeltaTime();
    static float fixedTime();
    static double fixedTimeAsDouble();
    static float fixedUnscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    // 0 pauses game time and fixed steps; negative values throw ArgumentOutOfRangeException.
    static void SetTimeScale(float value);
    // Cap of the scaled time one frame may advance (and so of the fixed steps it runs).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    // Fixed steps begun so far (the current one included while inside it).
    static std::int64_t fixedStepCount();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static bool inFixedTimeStep();

    static constexpr float kDefaultFixedDeltaTime = 0.025f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;
};

} // namespace Engine
