/*
 * Connects the operation template to the engine's thread pool, main-thread queue and log, and to
 * the program's shutdown state, keeping those headers out of the template's own.
 */
#include "utils/io/AsyncOperationWrapper.h"

#include "runtime/ExecutionFlow.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"
#include "models/player/PlayerChangesOnMainThread.h"

namespace Assets::Vexlings::Scripts::Utils::async_operation_detail {

bool IsApplicationShuttingDown() noexcept { return ::Vexlings::Game::Utils::ExecutionFlow::IsApplicationShuttingDown(); }

bool QueueOnThreadPool(std::function<void()> work) { return Engine::ThreadPool::Shared().QueueUserWorkItem(std::move(work)); }

void ReleaseOnMainThread(std::shared_ptr<void> object) {
    // The lambda is mutable so that it can reset its captured reference. If that is the last one,
    // the object is destroyed right there, when the main thread runs the queued action.
    Engine::MainThreadDispatcher::Enqueue([object = std::move(object)]() mutable { object.reset(); });
}

std::exception_ptr NotStartedError() {
    return std::make_exception_ptr(
        vx::OperationCanceledException("The application is shutting down: the background operation was not started"));
}

void LogException(const std::exception_ptr& exception) { Engine::Debug::LogException(exception); }

void TakeOverWorkersChanges() { ::Vexlings::Game::Data::PlayerChangesOnMainThread::ApplyPending(); }

} // namespace Assets::Vexlings::Scripts::Utils::async_operation_detail
