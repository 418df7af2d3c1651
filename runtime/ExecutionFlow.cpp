#include "runtime/ExecutionFlow.h"

#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/ExecutionCycleStopDetector.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/RoutineScheduler.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/routines/StepSequence.h"


#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <atomic>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <list>
#include <locale>
#include <map>
#include <mutex>

namespace Vexlings::Game::Utils {

namespace {

// One queued action: due at a game time (time based) or at a fixed-step count (frame based).
struct EnqueuedAction {
    ExecutionFlow::Action Action;
    std::string FunctionName; // for the match log and failure lines
    std::string Target;       // the object the action is bound to; empty for a free function
    bool FrameBased = false;
    float TimeToExecute = 0.0f;
    int FrameToExecute = 0;
    bool Taken = false; // ran already; removed from its list when the outermost pass ends

    bool IsTimeToExecute() const {
        if (FrameBased)
            return static_cast<std::int64_t>(ExecutionFlow::FixedUpdateCyclesCount()) >= FrameToExecute;
        return ExecutionFlow::ThreadSafeTime() >= TimeToExecute;
    }
};

using ActionList = std::list<EnqueuedAction>;
using ActionMap = std::map<ExecutionCycle, ActionList>;

// The lock named by DISPATCHER_ACTIONS_LOCK: re-entrant, so that an action may queue actions.
std::recursive_mutex& ActionsLock() {
    static std::recursive_mutex lock;
    return lock;
}
// Created by the first queuing, dropped when a pass leaves it empty.
std::unique_ptr<ActionMap> g_actionsToCall;
// The phases that have queued actions (the union of the map's keys), read without the lock: the
// phase changes several times a physics step and mostly finds nothing to run. An action queued by
// another thread while the phase passes runs at the phase's next pass, as it would had it come a
// moment later.
std::atomic<std::uint8_t> g_queuedCycles{0};

void UpdateQueuedCycles() {
    std::uint8_t cycles = 0;
    if (g_actionsToCall)
        for (const auto& entry : *g_actionsToCall) cycles |= static_cast<std::uint8_t>(entry.first);
    g_queuedCycles.store(cycles, std::memory_order_release);
}
// Nesting depth of run passes (an action may change the phase); lists are only pruned by the
// outermost pass, so the walks below never lose their place.
int g_passDepth = 0;

// The text of a handler in failure and match-log lines: its method's name, else where it was made.
std::string HandlerName(const ExecutionFlow::Action& handler, const std::string& fallback = "lambda") {
    return handler.MethodName().empty() ? fallback : handler.MethodName();
}

// The name of the object a handler is bound to; empty for free functions and plain callables.
std::string TargetName(const ExecutionFlow::Action& handler) {
    const auto& target = handler.Target();
    if (!target.has_value()) return {};
    if (const auto* component = dynamic_cast<const Engine::Component*>(target.get()))
        return component->gameObjectPtr() ? component->gameObjectPtr()->name() : std::string();
    if (const auto* object = dynamic_cast<const Engine::SceneObject*>(target.get())) return object->name();
    return {};
}

bool IsPhysicsPhase(ExecutionCycle cycle) {
    return cycle == ExecutionCycle::FixedUpdate || cycle == ExecutionCycle::PhysicWorldUpdates;
}

void RegisterResetHookOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Engine::Loop::AddResetHook([] { ExecutionFlow::ResetForNewRun(); }); });
}

} // namespace

void ExecutionFlow::EnsureInitialization() {
    RegisterResetHookOnce();
    // The subsystems' first steps: the log handler, the interface layer's hooks.
    StartUpHooks::RunFirst();
    ExecutionCycleStartDetector::Singleton();
    ExecutionCycleStopDetector::Singleton();
    Coroutines::RoutineScheduler::EnsureRunning();
    Engine::Application::SetTargetFrameRate(30);
    Engine::QualitySettings::SetVSyncCount(0);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    Engine::SceneManager::sceneLoaded.Add([](Engine::Scene, Engine::LoadSceneMode) { HandleOnSceneLoaded(); });
    _mainThread.store(std::this_thread::get_id(), std::memory_order_release);
    // Every formatting and parsing of numbers and dates in the program is culture-neutral: the
    // global locale is the one new threads and every stream start from.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    // The subsystems' steps: ads, remote configuration, social log-in and marketing.
    StartUpHooks::RunMonetization();
    AdaptResolutionIfNeeded();
    StartUpHooks::RunConfiguration();
    SceneChangeEvents::Initialize();
    StartUpHooks::RunLast();
}

void ExecutionFlow::SetCurrentCycle(ExecutionCycle value) {
    if (value == _currentCycle) return;
    _currentCycle = value;
    if (value == ExecutionCycle::FixedUpdate) {
        // The start detector sets this phase before counting the step and the physics world sets it
        // again after its entity updates: the actions run once per step.
        if (_lastFixedUpdateInvocationFrame == FixedUpdateCyclesCount()) return;
        _lastFixedUpdateInvocationFrame = FixedUpdateCyclesCount();
    }
    if ((g_queuedCycles.load(std::memory_order_acquire) & static_cast<std::uint8_t>(value)) == 0) return;
    CallActionsForCurrentCycle();
}

void ExecutionFlow::NotifyPhysicWorldUpdatesStart() { SetCurrentCycle(ExecutionCycle::PhysicWorldUpdates); }

void ExecutionFlow::NotifyPhysicWorldUpdatesEnd() { SetCurrentCycle(ExecutionCycle::FixedUpdate); }

void ExecutionFlow::NotifyFixedUpdateStartTime() {
    _lastFrameStartTime.store(Engine::Time::time(), std::memory_order_release);
}

float ExecutionFlow::ThreadSafeTime() {
    if (IsOnMainThreadNow()) return Engine::Time::time();
    return _lastFrameStartTime.load(std::memory_order_acquire);
}

bool ExecutionFlow::IsOnMainThreadNow() noexcept {
    return _mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void ExecutionFlow::QuitApplication(std::uint32_t delayFrames) {
    Engine::Debug::Log("Application quit called");
    _applicationQuitAtFrame = UpdateCyclesCount() + delayFrames;
    SetIsApplicationShuttingDown(true);
}

void ExecutionFlow::SuspendApplicationQuit(std::optional<float> maxSecondsToWait) {
    if (maxSecondsToWait.has_value())
        Engine::Debug::Log(vx::Format("Application quit delayed by {0} seconds", *maxSecondsToWait));
    if (maxSecondsToWait.has_value() && *maxSecondsToWait > 0.0f) {
        const float frames = *maxSecondsToWait / Engine::Time::smoothDeltaTime();
        // Before the first frame the smoothed duration may still be 0: wait as long as a count allows.
        const std::uint32_t now = UpdateCyclesCount();
        const float room = static_cast<float>(std::numeric_limits<std::uint32_t>::max() - now);
        _applicationQuitAtFrame =
            now + (frames < room ? static_cast<std::uint32_t>(frames) : std::numeric_limits<std::uint32_t>::max() - now);
    } else {
        _applicationQuitAtFrame.reset();
    }
}

void ExecutionFlow::SetIsApplicationShuttingDown(bool value) {
    if (value == _isApplicationShuttingDown.load(std::memory_order_acquire)) return;
    _isApplicationShuttingDown.store(value, std::memory_order_release);
    if (!value) return;
    _isChangingScene = true;
    if (_applicationShuttingDownEventCalled) return;
    _applicationShuttingDownEventCalled = true;
    // Every handler runs; each failure is logged, then the failures reach the caller together.
    const auto handlers = ShuttingDown.Snapshot();
    if (!handlers || handlers->empty()) return;
    ExtensionMethods::SafeInvokeEach(
        handlers->size(), [&](std::size_t i) { (*handlers)[i](); },
        [&](std::size_t i) { return HandlerName((*handlers)[i]); }, HandlerName(handlers->back()), false);
}

std::string ExecutionFlow::GetRunningCoroutineCallerMethodDescription(bool extended) {
    return "Running coroutine caller method description is only available in debug mode";
}

Coroutines::StepSequence<void> ExecutionFlow::IndefinitelyWaitingCoroutineLoop() {
    for (;;) co_yield Coroutines::NextStep{};
}

void ExecutionFlow::CallDuring(ExecutionCycle cycleToCallIn, Action action, float delay, vx::SourceLocation caller) {
    Enqueue(cycleToCallIn, std::move(action), false, ThreadSafeTime() + delay, 0, caller);
}

void ExecutionFlow::CallAfterFrames(ExecutionCycle cycleToCallIn, Action action, int frameDelay,
                                    vx::SourceLocation caller) {
    Enqueue(cycleToCallIn, std::move(action), true, 0.0f,
            static_cast<int>(FixedUpdateCyclesCount()) + frameDelay, caller);
}

void ExecutionFlow::Enqueue(ExecutionCycle cycleToCallIn, Action action, bool frameBased, float timeToExecute,
                            int frameToExecute, const vx::SourceLocation& caller) {
    if (!action) throw vx::ArgumentNullException("action");
    // The current phase is always exactly one phase and the queue is keyed by the exact value, so an
    // action queued for a set of phases (or none) would wait forever.
    if (!IsSinglePhase(cycleToCallIn))
        throw vx::ArgumentException(
            vx::Format("An action can only be queued for a single execution cycle, not {0}", ToString(cycleToCallIn)),
            "cycleToCallIn");
    const std::string functionName =
        HandlerName(action, CallbacksExtensions::GetCallerMethodDescription(false, caller));
    std::string target = TargetName(action);
    std::lock_guard lock(ActionsLock());
    if (!g_actionsToCall) g_actionsToCall = std::make_unique<ActionMap>();
    auto& list = (*g_actionsToCall)[cycleToCallIn];
    list.push_back(EnqueuedAction{std::move(action), functionName, target, frameBased, timeToExecute,
                                  frameToExecute});
    g_queuedCycles.fetch_or(static_cast<std::uint8_t>(cycleToCallIn), std::memory_order_release);
    if (IsPhysicsPhase(cycleToCallIn)) {
        const char* format = frameBased ? "EXECUTION FLOW: new {0} action added (FRAME BASED): {1} ({2})"
                                        : "EXECUTION FLOW: new {0} action added: {1} ({2})";
        MatchLogger::Log(vx::Format(format, ToString(cycleToCallIn), functionName, target));
    }
}

void ExecutionFlow::CallActionsForCurrentCycle() {
    const ExecutionCycle cycle = _currentCycle;
    std::lock_guard lock(ActionsLock());
    if (!g_actionsToCall) return;
    const auto found = g_actionsToCall->find(cycle);
    if (found == g_actionsToCall->end()) return;
    ActionList& list = found->second;
    ++g_passDepth;
    for (auto it = list.begin(); it != list.end();) {
        // Remembered before running: an entry appended by the last entry waits for the next pass.
        const auto next = std::next(it);
        if (!it->Taken && it->IsTimeToExecute()) {
            it->Taken = true;
            const Action action = std::move(it->Action);
            const std::string functionName = it->FunctionName;
            if (IsPhysicsPhase(_currentCycle))
                MatchLogger::Log(vx::Format("EXECUTION FLOW: calling Action '{0} ({1})' in {2}", functionName,
                                            it->Target, ToString(_currentCycle)));
            try {
                ExtensionMethods::SafeInvokeEach(
                    1, [&](std::size_t) { action(); }, [&](std::size_t) { return functionName; }, functionName, false);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        it = next;
    }
    --g_passDepth;
    if (g_passDepth != 0) return;
    for (auto entry = g_actionsToCall->begin(); entry != g_actionsToCall->end();) {
        entry->second.remove_if([](const EnqueuedAction& a) { return a.Taken; });
        entry = entry->second.empty() ? g_actionsToCall->erase(entry) : std::next(entry);
    }
    if (g_actionsToCall->empty()) g_actionsToCall.reset();
    UpdateQueuedCycles();
}

void ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle executionCycle, const Engine::SceneObject* callingObject,
                                          bool throwException, vx::SourceLocation caller) {
    if (HasAnyFlag(_currentCycle, executionCycle)) return;
    const std::string objectName =
        vx::IsNullOrFakeNull(callingObject) ? std::string("null game object") : callingObject->name();
    const std::string message =
        vx::Format("This method ({2} - {3}) requires to be called during {0} cycle, but it has been called in {1}",
                   ToString(executionCycle), ToString(_currentCycle),
                   CallbacksExtensions::GetCallerMethodDescription(false, caller), objectName);
    if (throwException) throw vx::InvalidOperationException(message);
    Engine::Debug::LogException(vx::InvalidOperationException(message));
}

void ExecutionFlow::SetTimeScale(float timeScale) {
    if (timeScale <= 0.0f) throw vx::ArgumentOutOfRangeException("timeScale", "timeScale must be positive");
    _currentTimeScale.store(timeScale, std::memory_order_relaxed);
    if (Engine::Time::timeScale() != 0.0f) Engine::Time::SetTimeScale(timeScale);
}

void ExecutionFlow::PauseTimeScale(const std::optional<std::string>& lockId) {
    Engine::Time::SetTimeScale(0.0f);
    if (lockId.has_value() && !lockId->empty() &&
        std::find(_timeScalePauseLocks.begin(), _timeScalePauseLocks.end(), *lockId) == _timeScalePauseLocks.end())
        _timeScalePauseLocks.push_back(*lockId);
}

void ExecutionFlow::ResumeTimeScale(const std::optional<std::string>& lockId) {
    if (lockId.has_value() && !lockId->empty()) {
        const auto found = std::find(_timeScalePauseLocks.begin(), _timeScalePauseLocks.end(), *lockId);
        if (found != _timeScalePauseLocks.end()) _timeScalePauseLocks.erase(found);
    }
    if (_timeScalePauseLocks.empty()) Engine::Time::SetTimeScale(CurrentTimeScale());
}

void ExecutionFlow::AdaptResolutionIfNeeded() {
    const float screenWidth = static_cast<float>(Engine::Screen::width());
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    float width = screenWidth;
    const float ratio = width / screenHeight;
    // Screens narrower than 4:3 are cut to 4:3.
    float height = ratio < MIN_ASPECT_RATIO ? width / MIN_ASPECT_RATIO : screenHeight;
    if ((ratio < STANDARD_ASPECT_RATIO && width > MAX_SCREEN_RESOLUTION.x) ||
        (ratio >= STANDARD_ASPECT_RATIO && height > MAX_SCREEN_RESOLUTION.y)) {
        const float factor = width / height > MAX_SCREEN_RESOLUTION.x / MAX_SCREEN_RESOLUTION.y
                                 ? MAX_SCREEN_RESOLUTION.x / width
                                 : MAX_SCREEN_RESOLUTION.y / height;
        width *= factor;
        height *= factor;
    }
    if (width == screenWidth && height == screenHeight) return;
    Engine::Screen::SetResolution(static_cast<int>(std::nearbyint(width)), static_cast<int>(std::nearbyint(height)),
                                  true);
    Engine::Debug::LogWarning(vx::Format("Original resolution ({0:0}x{1:0}) adapted to ({2:0}x{3:0})", screenWidth,
                                         screenHeight, width, height));
}

void ExecutionFlow::ResetForNewRun() {
    {
        std::lock_guard lock(ActionsLock());
        g_actionsToCall.reset();
        UpdateQueuedCycles();
        g_passDepth = 0;
    }
    ShuttingDown.Clear();
    _currentCycle = ExecutionCycle::Unknown;
    _updateCyclesCount.store(0, std::memory_order_relaxed);
    _fixedUpdateCyclesCount.store(0, std::memory_order_relaxed);
    _applicationQuitAtFrame.reset();
    _isApplicationShuttingDown.store(false, std::memory_order_release);
    _applicationShuttingDownEventCalled = false;
    _lastFixedUpdateInvocationFrame = 0;
    _currentTimeScale.store(1.0f, std::memory_order_relaxed);
    _sceneLoadedFrame = 0;
    _timeScalePauseLocks.clear();
    _mainThread.store(std::thread::id(), std::memory_order_release);
    _isApplicationPaused = false;
    _lastFrameStartTime.store(0.0f, std::memory_order_release);
    _currentScene = Scene::Invalid;
    _previousScene = Scene::Invalid;
    _isChangingScene = false;
    SceneChangeEvents::ResetForNewRun();
}

} // namespace Vexlings::Game::Utils
