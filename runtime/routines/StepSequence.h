#pragma once
// What a routine body returns: a C++ coroutine that the routine scheduler advances one step at a
// time. Obtaining a sequence runs none of the body; each advance runs it up to its next co_yield,
// and the yielded value says what to wait for before the next step.
//
//   StepSequence<bool> Load(int id, std::shared_ptr<Callbacks<bool>> callbacks) {
//       co_yield NextStep{};            // wait one step
//       co_yield otherRoutine;          // wait until that started routine has ended
//       co_yield true;                  // the result so far; waits one step
//   }
//
// The result type is part of the sequence's type, so whether a yield is a result is decided where
// the body is compiled: only a value of exactly TRes (a pointer to a derived class counts, a
// missing pointer does not) is a result; `co_yield 0` in a bool routine is a plain one-step wait.

#include "runtime/routines/ICoroutine.h"
#include "runtime/routines/SchedulerHandle.h"

#include "base/types/ObjectRef.h"
#include "engine/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vexlings::Game::Utils::Coroutines {

// Yielded to resume at the next run of the segment.
struct NextStep {};

class IStepSequence;

// The latest yielded value of a step sequence, sorted into the kinds the routines tell apart.
struct StepValue {
    enum class Kind : std::uint8_t {
        Nothing,        // nothing yielded yet
        Result,         // a value of the routine's result type, kept by the sequence
        NextStep,       // the one-step wait
        Handle,         // a scheduler handle, or a started routine's handle: wait until it has ended
        Nested,         // a step sequence to run as a nested routine
        AsyncOperation, // an engine asynchronous operation: wait until it is done
        Other           // anything else: wait one step
    };
    Kind kind = Kind::Nothing;
    SchedulerHandle handle;
    std::shared_ptr<IStepSequence> nested;
    vx::ObjectRef<Engine::AsyncOperation> operation;
};

// The two operations every step sequence has, whatever its result type.
class IStepSequence {
public:
    virtual ~IStepSequence() = default;
    // Runs the body up to its next yield; false once the body has ended. An exception that ended
    // the body comes out of this call.
    virtual bool MoveNext() = 0;
    virtual const StepValue& Current() const = 0;
    // The pending yield throws `error` when the body resumes: what the body waited for failed.
    virtual void ResumeWithError(std::exception_ptr error) = 0;
};

namespace step_detail {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };
template <class T> struct IsObjectRef : std::false_type {};
template <class T> struct IsObjectRef<vx::ObjectRef<T>> : std::true_type { using Element = T; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Whether a yielded value of type V is a result of a routine giving TRes: exactly TRes, or a
// pointer (raw, shared or object reference) to a class derived from TRes's pointee. A text
// literal counts for a text result.
template <class V, class TRes>
constexpr bool IsResultOf() {
    if constexpr (std::is_void_v<TRes>) return false;
    else if constexpr (std::is_same_v<V, TRes>) return true;
    else if constexpr (std::is_pointer_v<V> && std::is_pointer_v<TRes>) return std::is_convertible_v<V, TRes>;
    else if constexpr (IsSharedPtr<V>::value && IsSharedPtr<TRes>::value)
        return std::is_convertible_v<typename IsSharedPtr<V>::Element*, typename IsSharedPtr<TRes>::Element*>;
    else if constexpr (IsObjectRef<V>::value && IsObjectRef<TRes>::value)
        return std::is_convertible_v<typename IsObjectRef<V>::Element*, typename IsObjectRef<TRes>::Element*>;
    else if constexpr (std::is_same_v<TRes, std::string>)
        return std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
               (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>);
    else return false;
}

// A missing value (a null pointer, an empty optional) is never a result.
template <class V>
bool IsMissing(const V& value) {
    if constexpr (std::is_pointer_v<V> || IsSharedPtr<V>::value) return value == nullptr;
    else if constexpr (IsObjectRef<V>::value) return !value.has_value();
    else if constexpr (IsOptional<V>::value) return !value.has_value();
    else return false;
}

template <class V>
constexpr bool IsCoroutinePointer() {
    if constexpr (IsSharedPtr<V>::value) return std::is_base_of_v<ICoroutine<>, typename IsSharedPtr<V>::Element>;
    else if constexpr (std::is_pointer_v<V>) return std::is_base_of_v<ICoroutine<>, std::remove_pointer_t<V>>;
    else return false;
}

template <class V>
constexpr bool IsAsyncOperation() {
    if constexpr (IsObjectRef<V>::value) return std::is_base_of_v<Engine::AsyncOperation, typename IsObjectRef<V>::Element>;
    else if constexpr (std::is_pointer_v<V>) return std::is_base_of_v<Engine::AsyncOperation, std::remove_pointer_t<V>>;
    else return false;
}

template <class V>
constexpr bool IsSequencePointer() {
    if constexpr (IsSharedPtr<V>::value) return std::is_base_of_v<IStepSequence, typename IsSharedPtr<V>::Element>;
    else return false;
}

// The promise part that does not depend on the result type.
class PromiseBase {
public:
    StepValue current;
    std::exception_ptr error;       // what ended the body
    std::exception_ptr resumeError; // thrown by the pending yield when the body resumes

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct YieldAwaiter {
        PromiseBase* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (promise->resumeError) std::rethrow_exception(std::exchange(promise->resumeError, nullptr));
        }
    };

protected:
    // Sorts a yielded value that is not a result, in the order the routines check the kinds.
    template <class T>
    void StoreNonResult(T&& value) {
        using V = std::remove_cvref_t<T>;
        current = StepValue{};
        if constexpr (std::is_same_v<V, NextStep>) {
            current.kind = StepValue::Kind::NextStep;
        } else if constexpr (std::is_same_v<V, SchedulerHandle>) {
            current.kind = StepValue::Kind::Handle;
            current.handle = value;
        } else if constexpr (std::is_same_v<V, std::optional<SchedulerHandle>>) {
            current.kind = value.has_value() ? StepValue::Kind::Handle : StepValue::Kind::Other;
            if (value.has_value()) current.handle = *value;
        } else if constexpr (IsCoroutinePointer<V>()) {
            // Only a routine that has been started can be waited for.
            const std::optional<SchedulerHandle> handle =
                value != nullptr ? value->CoroutineHandle() : std::optional<SchedulerHandle>();
            current.kind = handle.has_value() ? StepValue::Kind::Handle : StepValue::Kind::Other;
            if (handle.has_value()) current.handle = *handle;
        } else if constexpr (std::is_base_of_v<IStepSequence, V>) {
            static_assert(!std::is_lvalue_reference_v<T>, "yield a nested step sequence as a temporary or with std::move");
            current.kind = StepValue::Kind::Nested;
            current.nested = std::make_shared<V>(std::forward<T>(value));
        } else if constexpr (IsSequencePointer<V>()) {
            current.kind = value != nullptr ? StepValue::Kind::Nested : StepValue::Kind::Other;
            current.nested = value;
        } else if constexpr (std::is_same_v<V, StepValue>) {
            // A value passed on from another sequence; its results are not this sequence's results.
            current = value;
            if (current.kind == StepValue::Kind::Result || current.kind == StepValue::Kind::Nothing)
                current.kind = StepValue::Kind::Other;
        } else if constexpr (IsAsyncOperation<V>()) {
            vx::ObjectRef<Engine::AsyncOperation> operation;
            if constexpr (std::is_pointer_v<V>) operation = vx::ObjectRef<Engine::AsyncOperation>(value);
            else operation = value;
            current.kind = operation.has_value() ? StepValue::Kind::AsyncOperation : StepValue::Kind::Other;
            current.operation = std::move(operation);
        } else {
            current.kind = StepValue::Kind::Other;
        }
    }
};

} // namespace step_detail

template <class TRes = void>
class [[nodiscard]] StepSequence final : public IStepSequence {
public:
    class promise_type : public step_detail::PromiseBase {
    public:
        StepSequence get_return_object() noexcept {
            return StepSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }

        template <class T>
        YieldAwaiter yield_value(T&& value) {
            using V = std::remove_cvref_t<T>;
            if constexpr (!std::is_void_v<TRes> && step_detail::IsResultOf<V, TRes>()) {
                if (!step_detail::IsMissing(value)) {
                    current = StepValue{};
                    current.kind = StepValue::Kind::Result;
                    result.emplace(std::forward<T>(value));
                    return YieldAwaiter{this};
                }
                current = StepValue{};
                current.kind = StepValue::Kind::Other;
            } else {
                StoreNonResult(std::forward<T>(value));
            }
            return YieldAwaiter{this};
        }

        // The latest yielded result (unused for sequences without a result type).
        std::optional<std::conditional_t<std::is_void_v<TRes>, bool, TRes>> result;
    };

    StepSequence() = default;
    StepSequence(StepSequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    StepSequence& operator=(StepSequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence() override { Destroy(); }

    // False for an empty sequence (moved from, or never made by a body).
    bool IsValid() const noexcept { return static_cast<bool>(_handle); }

    bool MoveNext() override {
        if (!_handle || _handle.done()) return false;
        _handle.resume();
        auto& promise = _handle.promise();
        if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
        return !_handle.done();
    }

    const StepValue& Current() const override {
        static const StepValue nothing;
        return _handle ? _handle.promise().current : nothing;
    }

    void ResumeWithError(std::exception_ptr error) override {
        if (_handle) _handle.promise().resumeError = std::move(error);
    }

    // The result of the latest yield, when Current() is a result.
    template <class R = TRes>
        requires(!std::is_void_v<R>)
    R TakeResult() {
        auto& result = _handle.promise().result;
        R value = std::move(*result);
        result.reset();
        return value;
    }

private:
    explicit StepSequence(std::coroutine_handle<promise_type> handle) noexcept : _handle(handle) {}
    void Destroy() noexcept {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    std::coroutine_handle<promise_type> _handle;
};

} // namespace Vexlings::Game::Utils::Coroutines
