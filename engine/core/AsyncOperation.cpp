/*
 * Completion handlers wait under a token until Complete sets the flags and calls them in the order
 * added; one added later runs at once. Either way an exception is logged and the remaining
 * handlers still run.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Debug.h"

namespace Engine {

std::uint64_t AsyncOperation::AddCompleted(CompletedHandler handler) {
    if (!handler) return 0;
    std::uint64_t token = ++_lastToken;
    if (_isDone) {
        try {
            handler(*this);
        } catch (...) {
            Debug::LogException(std::current_exception(), this);
        }
        return token;
    }
    _handlers.emplace_back(token, std::move(handler));
    return token;
}

bool AsyncOperation::RemoveCompleted(std::uint64_t token) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
        if (it->first == token) {
            _handlers.erase(it);
            return true;
        }
    return false;
}

void AsyncOperation::Complete() {
    if (_isDone) return;
    _progress = 1.0f;
    _isDone = true;
    // Moved out first, so a handler that calls RemoveCompleted cannot disturb this loop.
    auto handlers = std::move(_handlers);
    _handlers.clear();
    // Keeps the operation alive if a handler drops the last other reference to it.
    vx::ObjectRef<AsyncOperation> keep(this);
    for (auto& entry : handlers) {
        try {
            entry.second(*this);
        } catch (...) {
            Debug::LogException(std::current_exception(), this);
        }
    }
}

} // namespace Engine
