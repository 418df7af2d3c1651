#include "runtime/ExecutionCycleStopDetector.h"

VX_REGISTER_CLASS(Vexlings::Game::Utils::ExecutionCycleStopDetector, "Vexlings.Game.Utils.ExecutionCycleStopDetector", void,
                  Vexlings::Game::Utils::CanBeSearchedInSceneAttribute{}, Vexlings::Game::Utils::DoNotDestroyOnLoad{})

namespace Vexlings::Game::Utils {

void ExecutionCycleStopDetector::FixedUpdate() { ExecutionFlow::SetCurrentCycle(ExecutionCycle::Unknown); }

// The engine advances routines and animation between the last frame-update handler and the first
// late-update handler.
void ExecutionCycleStopDetector::Update() { ExecutionFlow::SetCurrentCycle(ExecutionCycle::CoroutinesAndAnimation); }

void ExecutionCycleStopDetector::LateUpdate() { ExecutionFlow::SetCurrentCycle(ExecutionCycle::Unknown); }

} // namespace Vexlings::Game::Utils
