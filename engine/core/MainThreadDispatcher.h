#pragma once
// Hands work from any thread to the main thread: the loop runs the queue at the start of each frame's
// Update phase, before components' Update.

#include <functional>

namespace Engine {

class MainThreadDispatcher {
public:
    // Thread-safe.
    static void Enqueue(std::function<void()> action);
    static bool IsMainThread();
    // Called by the loop (Loop::Initialize marks the calling thread).
    static void SetMainThread();
    // Runs the actions queued so far (exceptions are logged); main thread.
    static void Drain();
    static void Clear();
};

} // namespace Engine
