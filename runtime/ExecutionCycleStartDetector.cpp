#include "runtime/ExecutionCycleStartDetector.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

VX_REGISTER_CLASS(Vexlings::Game::Utils::ExecutionCycleStartDetector, "Vexlings.Game.Utils.ExecutionCycleStartDetector", void,
                  Vexlings::Game::Utils::CanBeSearchedInSceneAttribute{}, Vexlings::Game::Utils::DoNotDestroyOnLoad{})

namespace Vexlings::Game::Utils {

// Only the one accepted start detector wakes into this, so the start-up sequence runs once per run.
void ExecutionCycleStartDetector::InitializeOnAwake() {
    ExecutionFlow::EnsureInitialization();
    _wantsToQuitToken = Engine::Application::wantsToQuit.Add([] { return HandleQuit(); });
}

void ExecutionCycleStartDetector::HandleOnDestroy() {
    if (_wantsToQuitToken != 0) Engine::Application::wantsToQuit.Remove(_wantsToQuitToken);
    _wantsToQuitToken = 0;
}

bool ExecutionCycleStartDetector::ShouldQuitNow() {
    const auto quitAt = ExecutionFlow::ApplicationQuitAtFrame();
    return quitAt.has_value() && ExecutionFlow::UpdateCyclesCount() >= *quitAt;
}

// A quit asked for from outside (the window closed, the system's terminate signal) is refused, but
// when the app is not shutting down yet it starts the orderly quit, so the shutting-down work runs
// and the app then quits by itself rather than never. A handler that has held the quit back keeps
// it held.
bool ExecutionCycleStartDetector::HandleQuit() {
    if (!ShouldQuitNow()) {
        if (!ExecutionFlow::ApplicationQuitAtFrame().has_value() && !ExecutionFlow::IsApplicationShuttingDown())
            ExecutionFlow::QuitApplication();
        return false;
    }
    ExecutionFlow::SuspendApplicationQuit();
    return true;
}

void ExecutionCycleStartDetector::FixedUpdate() {
    ExecutionFlow::SetCurrentCycle(ExecutionCycle::FixedUpdate);
    ++ExecutionFlow::_fixedUpdateCyclesCount;
    ExecutionFlow::NotifyFixedUpdateStartTime();
}

void ExecutionCycleStartDetector::Update() {
    ExecutionFlow::SetCurrentCycle(ExecutionCycle::Update);
    ++ExecutionFlow::_updateCyclesCount;
    if (ShouldQuitNow()) Engine::Application::Quit();
}

void ExecutionCycleStartDetector::LateUpdate() { ExecutionFlow::SetCurrentCycle(ExecutionCycle::LateUpdate); }

// Game time stops while the application has no focus, and resumes on return unless a named pause
// lock is still held.
void ExecutionCycleStartDetector::OnApplicationFocus(bool hasFocus) {
    std::lock_guard lock(_onApplicationFocusLock);
    if (hasFocus) ExecutionFlow::ResumeTimeScale();
    else ExecutionFlow::PauseTimeScale();
}

void ExecutionCycleStartDetector::OnApplicationQuit() {
    Engine::Debug::Log("Application is quitting");
    ExecutionFlow::SetIsApplicationShuttingDown(true);
}

} // namespace Vexlings::Game::Utils
