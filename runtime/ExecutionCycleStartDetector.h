#pragma once
// The never-destroyed component that runs before every other one in each loop phase: it marks the
// phase's start, counts frames and fixed steps, runs the start-up sequence when it first wakes, and
// holds the quit and focus handling of the hub.

#include "runtime/SingletonBehaviour.h"

#include "engine/core/EngineEvent.h"
#include "engine/core/ExecutionOrder.h"

#include <cstdint>
#include <mutex>

namespace Vexlings::Game::Utils {

class ExecutionCycleStartDetector : public SingletonBehaviour<ExecutionCycleStartDetector> {
public:
    static constexpr int kExecutionOrder = Engine::ExecutionOrder::First;
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr bool kDoNotDestroyOnLoad = true;

    // A quit is scheduled and its frame has come.
    static bool ShouldQuitNow();
    // The engine's quit-request hook: lets the quit through only at the scheduled frame (and then
    // clears the schedule); refuses every other request.
    static bool HandleQuit();

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    static inline std::mutex _onApplicationFocusLock;
    std::uint64_t _wantsToQuitToken = 0;
};

} // namespace Vexlings::Game::Utils
