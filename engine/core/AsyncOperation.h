#pragma once
// Base of every asynchronous engine operation (scene loads, asset loads, web requests): progress,
// done flag and completion handlers; routines wait on it. Main thread only.

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class AsyncOperation : public vx::Object {
public:
    using CompletedHandler = std::function<void(AsyncOperation&)>;

    bool isDone() const { return _isDone; }
    float progress() const { return _progress; }
    int priority() const { return _priority; }
    void SetPriority(int value) { _priority = value; }
    // Scene loads stop at progress 0.9 while this is false; other operations ignore it.
    bool allowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool value) { _allowSceneActivation = value; }

    // Called once when the operation completes; at once when it already has.
    std::uint64_t AddCompleted(CompletedHandler handler);
    bool RemoveCompleted(std::uint64_t token);

    // For the code that runs the operation.
    void SetProgress(float value) { _progress = value; }
    // Sets progress 1 and done, then calls the completion handlers (exceptions are logged).
    void Complete();

private:
    std::vector<std::pair<std::uint64_t, CompletedHandler>> _handlers;
    std::uint64_t _lastToken = 0;
    float _progress = 0.0f;
    int _priority = 0;
    bool _isDone = false;
    bool _allowSceneActivation = true;
};

} // namespace Engine
