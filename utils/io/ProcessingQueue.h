#pragma once
// Hands elements one at a time to a processing action and moves on to the next once the current one
// is declared complete (at once when the action returns, or later by the owner, typically when an
// animation ends), so that one element's presentation finishes before the next starts. A failing
// action is logged and counts as complete, so one element never blocks the queue. Main thread only.

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <utility>

namespace Vexlings::Game::Utils {

template <class T>
class ProcessingQueue {
public:
    // A missing action is an ArgumentNullException "processingAction".
    ProcessingQueue(std::function<void(T)> processingAction, bool autoProceedOnActionCompletion)
        : _processingAction(std::move(processingAction)),
          _autoProceedOnActionCompletion(autoProceedOnActionCompletion) {
        if (!_processingAction) throw vx::ArgumentNullException("processingAction");
    }

    // Adds the element at the tail; when it is then the only one, it is processed before this returns.
    void Process(T elementToProcess) {
        _queue.push_back(std::move(elementToProcess));
        if (_queue.size() == 1) ProcessNext();
    }

    // Declares the element being processed complete and goes on with the next one. Naming another
    // element, or calling with an empty queue, is logged as an error and changes nothing.
    void ConsiderProcessingComplete(const T& element) {
        if (_queue.empty()) {
            Engine::Debug::LogError(
                vx::Format("Cannot consider processing of {0} completed: there's no element in the queue", element));
            return;
        }
        if (!(_queue.front() == element)) {
            Engine::Debug::LogError(vx::Format(
                "Cannot consider processing of {0} completed: there's another element being processed ({1})", element,
                _queue.front()));
            return;
        }
        _queue.pop_front();
        ++_completions;
        ProcessNext();
    }

    bool IsCurrentlyProcessingAnElement() const { return !_queue.empty(); }
    // The head element, or T's default when the queue is empty.
    T ElementBeingProcessed() const { return _queue.empty() ? T{} : _queue.front(); }

private:
    // A loop rather than recursion through the completions, so that a long run of elements that
    // complete at once does not deepen the stack; a completion made while the loop runs only pops.
    void ProcessNext() {
        if (_processing) return;
        _processing = true;
        while (!_queue.empty()) {
            const T element = _queue.front();
            const std::uint64_t completionsBefore = _completions;
            try {
                _processingAction(element);
                if (_autoProceedOnActionCompletion && _completions == completionsBefore)
                    ConsiderProcessingComplete(element);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
                // The head is still the failed element: it counts as complete.
                if (_completions == completionsBefore && !_queue.empty()) {
                    _queue.pop_front();
                    ++_completions;
                }
            }
            // Still waiting for the owner to declare the head complete.
            if (_completions == completionsBefore) break;
        }
        _processing = false;
    }

    std::deque<T> _queue;
    std::function<void(T)> _processingAction;
    bool _autoProceedOnActionCompletion;
    std::uint64_t _completions = 0;
    bool _processing = false;
};

} // namespace Vexlings::Game::Utils
