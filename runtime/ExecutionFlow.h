#pragma once
// The process-wide hub laid over the engine's loop: the start-up sequence, the current loop phase,
// delayed actions bound to a phase, game-time pauses, and the orderly quit. Static only.

#include "runtime/ExecutionCycle.h"
#include "runtime/GameScene.h"

#include "base/errors/SourceLocation.h"
#include "base/types/Delegate.h"
#include "base/types/Event.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine { class SceneObject; }

namespace Vexlings::Game::Utils::Coroutines {
template <class TRes>
class StepSequence;
} // namespace Vexlings::Game::Utils::Coroutines

namespace Vexlings::Game::Utils {

class ExecutionCycleStartDetector;
class ExecutionCycleStopDetector;

class ExecutionFlow {
public:
    // A queued callable; its method name and bound object appear in the match log.
    using Action = vx::Delegate<void()>;

    // A width and a height in pixels.
    struct ScreenSize {
        float x;
        float y;
    };

    static constexpr const char* DISPATCHER_ACTIONS_LOCK = "ExecutionFlow.ACTIONS_LOCK";
    static constexpr float MIN_ASPECT_RATIO = 4.0f / 3.0f;
    static constexpr float STANDARD_ASPECT_RATIO = 16.0f / 9.0f;
    // The largest resolution kept by the resolution adaptation.
    static constexpr ScreenSize MAX_SCREEN_RESOLUTION{2048.0f, 1080.0f};

    ExecutionFlow() = delete;

    // The start-up sequence, run once by the start detector when it wakes in the first scene.
    static void EnsureInitialization();

    static ExecutionCycle CurrentCycle() noexcept { return _currentCycle; }
    // Written on the main thread only; atomic so that delays may be queued from any thread.
    static std::uint32_t UpdateCyclesCount() noexcept { return _updateCyclesCount.load(std::memory_order_relaxed); }
    static std::uint32_t FixedUpdateCyclesCount() noexcept {
        return _fixedUpdateCyclesCount.load(std::memory_order_relaxed);
    }

    // Called by the physics world right before and right after it updates its entities in a fixed step.
    static void NotifyPhysicWorldUpdatesStart();
    static void NotifyPhysicWorldUpdatesEnd();
    // Remembers the current game time as the start of the latest fixed step.
    static void NotifyFixedUpdateStartTime();

    // Game time on the main thread; on any other thread, the start time of the latest fixed step.
    static float ThreadSafeTime();

    // The thread that ran the start-up sequence.
    static std::thread::id MainThread() noexcept { return _mainThread.load(std::memory_order_acquire); }
    static bool IsOnMainThreadNow() noexcept;

    // Set by the player-status tracker while the application is paused; read by the routines.
    static bool IsApplicationPaused() noexcept { return _isApplicationPaused; }
    static void SetIsApplicationPaused(bool value) noexcept { _isApplicationPaused = value; }

    // True from the first quit request on; never returns to false.
    static bool IsApplicationShuttingDown() noexcept {
        return _isApplicationShuttingDown.load(std::memory_order_acquire);
    }

    // Raised once when shutting down starts; subscribe and unsubscribe from any thread.
    static inline vx::Event<> ShuttingDown;

    // The value of UpdateCyclesCount at which the application quits; none when no quit is scheduled.
    static std::optional<std::uint32_t> ApplicationQuitAtFrame() noexcept { return _applicationQuitAtFrame; }

    // Orderly quit after the given number of frames; raises ShuttingDown the first time.
    static void QuitApplication(std::uint32_t delayFrames = 1);
    // Moves the scheduled quit to `maxSecondsToWait` from now, or cancels it (no value, or <= 0).
    static void SuspendApplicationQuit(std::optional<float> maxSecondsToWait = std::nullopt);

    static std::string GetRunningCoroutineCallerMethodDescription(bool extended);

    // A step sequence that waits one step at a time and never ends.
    static Coroutines::StepSequence<void> IndefinitelyWaitingCoroutineLoop();

    // Queues `action` to run on the main thread in `cycleToCallIn` (exactly one phase) once
    // ThreadSafeTime has advanced by `delay` seconds of game time. Callable from any thread.
    static void CallDuring(ExecutionCycle cycleToCallIn, Action action, float delay = 0.0f,
                           vx::SourceLocation caller = vx::SourceLocation::current());
    // Same, once FixedUpdateCyclesCount has advanced by `frameDelay` fixed steps.
    static void CallAfterFrames(ExecutionCycle cycleToCallIn, Action action, int frameDelay,
                                vx::SourceLocation caller = vx::SourceLocation::current());

    // Checks that the current phase is one of `executionCycle`; raises (or only logs) an
    // invalid-operation error otherwise. Main thread only.
    static void EnsureItIsPerformedIn(ExecutionCycle executionCycle, const Engine::SceneObject* callingObject,
                                      bool throwException = true,
                                      vx::SourceLocation caller = vx::SourceLocation::current());

    // Game-time scale with named pause locks. Main thread only; the remembered scale may be read
    // from any thread (delays queued from workers convert with it).
    static void SetTimeScale(float timeScale);
    static void PauseTimeScale(const std::optional<std::string>& lockId = std::nullopt);
    static void ResumeTimeScale(const std::optional<std::string>& lockId = std::nullopt);
    static float CurrentTimeScale() noexcept { return _currentTimeScale.load(std::memory_order_relaxed); }

    // Cuts screens narrower than 4:3 to 4:3 and scales resolutions above the largest kept one down.
    static void AdaptResolutionIfNeeded();

    // Scene tracking; the scene-change events are in runtime/SceneChangeEvents.h.
    class SceneChangeEvents;
    // The active scene: the remembered one, else the engine's active scene parsed by name; Invalid
    // (looked up again next time) while it cannot be determined.
    static Scene ActiveScene();
    // `scene` is the active scene (plain equality: All is never active, Invalid only while the
    // active scene cannot be determined).
    static bool IsActive(Scene scene);
    // Asks the menu framework to change to `scene`; nothing when it is the remembered active scene,
    // unless `forceReload`.
    static void Load(Scene scene, bool forceReload = false);
    static Scene PreviousScene() noexcept { return _previousScene; }
    static bool IsChangingScene() noexcept { return _isChangingScene; }
    // Fixed steps begun since the latest scene finished loading.
    static std::uint32_t FixedUpdateFramesSinceSceneStart() noexcept {
        return FixedUpdateCyclesCount() - _sceneLoadedFrame;
    }
    // The hub's scene-loaded hook: remembers the fixed step at which the scene finished loading.
    static void HandleOnSceneLoaded();

    // Returns the hub to its state at process start (no queued actions, no quit, phase Unknown,
    // counters 0). Run by the engine when it tears a run down, so that a new run in the same
    // process (the headless tests) starts clean.
    static void ResetForNewRun();

private:
    friend class ExecutionCycleStartDetector;
    friend class ExecutionCycleStopDetector;

    static void SetCurrentCycle(ExecutionCycle value);
    static void SetIsApplicationShuttingDown(bool value);
    static void CallActionsForCurrentCycle();
    static void Enqueue(ExecutionCycle cycleToCallIn, Action action, bool frameBased, float timeToExecute,
                        int frameToExecute, const vx::SourceLocation& caller);

    static inline ExecutionCycle _currentCycle = ExecutionCycle::Unknown;
    static inline std::atomic<std::uint32_t> _updateCyclesCount{0};
    static inline std::atomic<std::uint32_t> _fixedUpdateCyclesCount{0};
    static inline std::optional<std::uint32_t> _applicationQuitAtFrame;
    static inline std::atomic<bool> _isApplicationShuttingDown{false};
    static inline bool _applicationShuttingDownEventCalled = false;
    static inline std::uint32_t _lastFixedUpdateInvocationFrame = 0;
    static inline std::atomic<float> _currentTimeScale{1.0f};
    static inline std::uint32_t _sceneLoadedFrame = 0;
    static inline std::vector<std::string> _timeScalePauseLocks;
    static inline std::atomic<std::thread::id> _mainThread{};
    static inline bool _isApplicationPaused = false;
    static inline std::atomic<float> _lastFrameStartTime{0.0f};
    static inline Scene _currentScene = Scene::Invalid;
    static inline Scene _previousScene = Scene::Invalid;
    static inline bool _isChangingScene = false;
};

} // namespace Vexlings::Game::Utils
