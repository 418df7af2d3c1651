#pragma once
// Steps run strictly one after another: each starts 0.01 s of unscaled time after the step queued
// before it has completed, and only while the queue's scene is the active one. A step is a method
// that reports through the handler it is given, or a routine without argument or result.

#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/CoroutineMethod.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/GameScene.h"

#include "base/types/Delegate.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

class CallbacksExecutionQueue {
public:
    using EnqueuableMethod = Callbacks<>::EnqueuableMethod;
    using RoutineStep = Utils::Coroutines::CoroutineMethod<Utils::Coroutines::EmptyArgument, Utils::Coroutines::EmptyArgument>;
    using Action = vx::Delegate<void()>;

    // Invalid: any scene.
    explicit CallbacksExecutionQueue(Utils::Scene sceneToWorkIn = Utils::Scene::Invalid);
    CallbacksExecutionQueue(const CallbacksExecutionQueue&) = delete;
    CallbacksExecutionQueue& operator=(const CallbacksExecutionQueue&) = delete;

    bool IsAllowedToRunInCurrentScene() const;

    // Runs the step at once on an idle queue, else after the step queued last; ignored outside the
    // queue's scene. An exception of the step method passes on to whoever made the step run.
    void StartAfterPrevious(EnqueuableMethod method);
    // The routine is started in the frame-update segment; the step completes when it ends.
    void StartAfterPrevious(RoutineStep method);
    // Runs the action after the step pending now (at once when none is); later steps do not wait for it.
    void ExecuteAfterLastCallbacksCurrentlyInQueue(Action method);
    // Final: the steps queued behind a running one are skipped and the queue stays blocked.
    void Abort();

private:
    // Shared with the steps waiting in the queue, which may run after the queue object is gone.
    struct State {
        std::shared_ptr<Callbacks<>> callbacks;
        Utils::Scene sceneToWorkIn = Utils::Scene::Invalid;
        bool aborted = false;
        bool IsAllowedToRunInCurrentScene() const;
        bool IsBusy() const;
    };

    std::shared_ptr<State> _state;
};

} // namespace Vexlings::Game::Battlefield::GUI
