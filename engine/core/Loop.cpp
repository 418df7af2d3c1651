#include "engine/core/Loop.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/IFixedStepSimulation.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {
namespace {

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
std::mutex g_resetHooksMutex;

void RunFixedStep(detail::TimeState& t) {
    detail::World& w = detail::GetWorld();
    t.fixedTime += t.fixedDeltaTime;
    t.fixedUnscaledTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    t.inFixedTimeStep = true;
    detail::RunPendingStarts();
    detail::RunPhase(ComponentPhase::FixedUpdate);
    // The simulations of the step's start; one removed by another's step is skipped. Copied onto
    // the stack: this runs on every physics step.
    constexpr std::size_t kInPlace = 8;
    std::array<IFixedStepSimulation*, kInPlace> inPlace{};
    std::vector<IFixedStepSimulation*> spilled;
    std::span<IFixedStepSimulation* const> simulations;
    if (w.simulations.size() <= kInPlace) {
        // Element by element: a copy of a few pointers is cheaper in place than through memmove.
        for (std::size_t i = 0; i < w.simulations.size(); ++i) inPlace[i] = w.simulations[i];
        simulations = std::span(inPlace.data(), w.simulations.size());
    } else {
        spilled = w.simulations;
        simulations = spilled;
    }
    for (IFixedStepSimulation* s : simulations) {
        if (std::find(w.simulations.begin(), w.simulations.end(), s) == w.simulations.end()) continue;
        try {
            s->Simulate(t.fixedDeltaTimeF);
            s->DeliverReports();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    t.inFixedTimeStep = false;
    // What a step destroyed is gone before the next step: how many steps a frame runs must not
    // decide how long a destroyed collider or joint still takes part in the simulation.
    detail::ProcessDestroyQueue();
}

} // namespace

void Loop::Initialize() {
    MainThreadDispatcher::SetMainThread();
    detail::InstallClockAsDateSource();
    detail::ResetTime();
    detail::GetWorld().running = true;
}

bool Loop::IsRunning() { return detail::GetWorld().running && !Application::hasQuit(); }

bool Loop::RunFrame() {
    if (Application::hasQuit()) return false;
    detail::TimeState& t = detail::GetTimeState();

    double now = Clock::RealtimeSeconds();
    double raw = std::max(0.0, now - t.lastRealtime);
    t.lastRealtime = now;
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    t.deltaTime = std::min(raw, static_cast<double>(t.maximumDeltaTime)) * static_cast<double>(t.timeScale);
    t.time += t.deltaTime;
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2;

    frameStart.Invoke();

    // Fixed steps catch up with the scaled time; a microsecond of tolerance absorbs the rounding of
    // frame durations that are whole multiples of the step in nominal terms (30 frames of 1/30 s).
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6) RunFixedStep(t);

    MainThreadDispatcher::Drain();
    detail::RunPendingStarts();
    detail::RunPhase(ComponentPhase::Update);
    animationAdvance.Invoke();
    detail::RunPhase(ComponentPhase::LateUpdate);

    detail::ProcessDelayedDestroys();
    detail::ProcessDestroyQueue();
    render.Invoke();
    endOfFrame.Invoke();
    detail::ProcessDestroyQueue();
    detail::ProcessSceneLoads();
    detail::ProcessQuit();
    detail::ReleaseGraveyard();
    return !Application::hasQuit();
}

void Loop::AddFixedStepSimulation(IFixedStepSimulation* simulation) {
    auto& sims = detail::GetWorld().simulations;
    if (simulation && std::find(sims.begin(), sims.end(), simulation) == sims.end()) sims.push_back(simulation);
}

void Loop::RemoveFixedStepSimulation(IFixedStepSimulation* simulation) {
    std::erase(detail::GetWorld().simulations, simulation);
}

void Loop::AddResetHook(std::function<void()> hook) {
    if (!hook) return;
    std::lock_guard lock(g_resetHooksMutex);
    ResetHooks().push_back(std::move(hook));
}

void Loop::Shutdown() {
    detail::World& w = detail::GetWorld();
    detail::DestroyAllForShutdown();
    for (auto& list : w.phases) list = {};
    w.pendingStart.clear();
    w.pendingDestroy.clear();
    detail::ReleaseGraveyard();
    w.delayedDestroy.clear();
    w.deferredActivation.clear();
    w.activationDeferral = 0;
    w.simulations.clear();
    w.running = false;
    detail::ResetSceneManager();
    detail::ResetApplication();
    detail::ResetScreen();
    detail::ResetQualitySettings();
    frameStart.Clear();
    animationAdvance.Clear();
    render.Clear();
    endOfFrame.Clear();
    MainThreadDispatcher::Clear();
    ThreadPool::ShutdownShared();
    MainThreadDispatcher::Clear();
    Clock::Reset();
    detail::ResetTime();
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard lock(g_resetHooksMutex);
        hooks = ResetHooks();
    }
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

namespace detail {

// Every object goes through OnDisable and OnDestroy, scenes in load order, then the templates.
void DestroyAllForShutdown() {
    World& w = GetWorld();
    auto order = w.loadedOrder;
    for (int handle : order)
        if (SceneData* s = FindScene(handle)) {
            auto roots = s->roots;
            for (auto& root : roots) SceneObjectRuntime::TearDown(*root);
        }
    auto templates = w.templates;
    for (auto& t : templates) SceneObjectRuntime::TearDown(*t);
    w.templates.clear();
    ProcessDestroyQueue();
}

} // namespace detail
} // namespace Engine
