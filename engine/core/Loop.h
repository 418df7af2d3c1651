#pragma once
// The frame loop, run by a driver (headless or windowed); it takes real time from Clock, so it does
// not care where time comes from. The order of one frame is spelled out at RunFrame.

#include "engine/core/EngineEvent.h"

#include <functional>

namespace Engine {

class IFixedStepSimulation;

class Loop {
public:
    // Prepares a fresh run: marks the calling thread as the main thread and starts the time base.
    static void Initialize();
    // Runs one frame; false once the application has quit. Order: clock, frameStart, 0..n fixed steps
    // (Start of new components, FixedUpdate in execution order, then each simulation's Simulate and
    // DeliverReports), the main-thread queue, Start of new components, Update, animationAdvance,
    // LateUpdate, end-of-frame destruction, render, endOfFrame, pending scene loads, quitting.
    static bool RunFrame();
    static bool IsRunning();
    // Tears down everything (objects, scenes, time, hooks, application flags, pools) so that a new
    // run can start in the same process; then runs the reset hooks.
    static void Shutdown();

    // Simulations stepped after FixedUpdate; registration order is the step order.
    static void AddFixedStepSimulation(IFixedStepSimulation* simulation);
    static void RemoveFixedStepSimulation(IFixedStepSimulation* simulation);

    static inline EngineEvent<void()> frameStart;       // after the clock, before the fixed steps (input)
    static inline EngineEvent<void()> animationAdvance; // between Update and LateUpdate (tweens, animators)
    static inline EngineEvent<void()> render;           // after end-of-frame destruction
    static inline EngineEvent<void()> endOfFrame;       // after render

    // Hooks run at the end of every Shutdown and kept across it (other layers reset their state there).
    static void AddResetHook(std::function<void()> hook);
};

} // namespace Engine
