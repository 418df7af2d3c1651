#include "runtime/callbacks/CallbacksExecutionQueue.h"

#include "runtime/routines/Async.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"

#include <cstddef>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {
namespace {

using Utils::CallbacksExtensions;
using Utils::Coroutines::Async;

constexpr float kStepSpacing = 0.01f; // seconds of unscaled time

void SafeInvoke(const CallbacksExecutionQueue::Action& method) {
    Utils::ExtensionMethods::SafeInvokeEach(
        1, [&](std::size_t) { method(); },
        [&](std::size_t i) { return Utils::ExtensionMethods::SubscriberName(method.MethodName(), i); },
        method.MethodName(), false);
}

// The step runs with its handler: started once, then told of one success right after the call, so a
// step that started the handler again for an operation of its own completes with that operation.
void RunStep(const std::shared_ptr<Callbacks<>>& callbacks, const CallbacksExecutionQueue::EnqueuableMethod& method) {
    CallbacksExtensions::Start(callbacks, true);
    method(callbacks);
    CallbacksExtensions::Succeed(callbacks);
}

} // namespace

bool CallbacksExecutionQueue::State::IsAllowedToRunInCurrentScene() const {
    return sceneToWorkIn == Utils::Scene::Invalid || sceneToWorkIn == Utils::ExecutionFlow::ActiveScene();
}

bool CallbacksExecutionQueue::State::IsBusy() const { return callbacks && !callbacks->IsEnded(); }

CallbacksExecutionQueue::CallbacksExecutionQueue(Utils::Scene sceneToWorkIn) : _state(std::make_shared<State>()) {
    _state->sceneToWorkIn = sceneToWorkIn;
}

bool CallbacksExecutionQueue::IsAllowedToRunInCurrentScene() const { return _state->IsAllowedToRunInCurrentScene(); }

void CallbacksExecutionQueue::StartAfterPrevious(EnqueuableMethod method) {
    if (!_state->IsAllowedToRunInCurrentScene()) return;
    if (_state->IsBusy()) {
        _state->callbacks = _state->callbacks->EnqueueAtTheEnd(
            [state = _state, method = std::move(method)](std::shared_ptr<Callbacks<>> callbacks) {
                // A step whose turn comes after an abort or a scene change never starts its handler,
                // so no later step runs either.
                if (!state->IsAllowedToRunInCurrentScene() || state->aborted) return;
                RunStep(callbacks, method);
            });
        return;
    }
    auto callbacks = std::make_shared<Callbacks<>>();
    _state->callbacks = callbacks;
    RunStep(callbacks, method);
}

void CallbacksExecutionQueue::StartAfterPrevious(RoutineStep method) {
    StartAfterPrevious(EnqueuableMethod([method = std::move(method)](std::shared_ptr<Callbacks<>> callbacks) {
        Async::Start(method, std::move(callbacks), Utils::Coroutines::SchedulerSegment::FrameUpdate);
    }));
}

void CallbacksExecutionQueue::ExecuteAfterLastCallbacksCurrentlyInQueue(Action method) {
    if (!_state->IsAllowedToRunInCurrentScene()) return;
    if (!_state->IsBusy()) {
        SafeInvoke(method);
        return;
    }
    _state->callbacks->AddFinallyHandler([state = _state, method = std::move(method)] {
        Async::Call(kStepSpacing, Async::Action([state, method] {
                        if (state->IsAllowedToRunInCurrentScene()) SafeInvoke(method);
                    }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    });
}

void CallbacksExecutionQueue::Abort() { _state->aborted = true; }

} // namespace Vexlings::Game::Battlefield::GUI
