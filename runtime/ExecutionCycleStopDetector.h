#pragma once
// The never-destroyed component that runs after every other one in each loop phase and marks the
// phase's end.

#include "runtime/SingletonBehaviour.h"

#include "engine/core/ExecutionOrder.h"

namespace Vexlings::Game::Utils {

class ExecutionCycleStopDetector : public SingletonBehaviour<ExecutionCycleStopDetector> {
public:
    static constexpr int kExecutionOrder = Engine::ExecutionOrder::Last;
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr bool kDoNotDestroyOnLoad = true;

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
};

} // namespace Vexlings::Game::Utils
