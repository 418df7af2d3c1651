#pragma once
// The signature of a routine: called with its argument and its typed completion handler, it
// returns the step sequence of its body. A bound callable: a function, a lambda, or a method with
// its object (vx::Delegate::Bind keeps the object's memory valid while the routine runs).
// Parameters are taken by value: the body outlives the call that made it.

#include "runtime/routines/StepSequence.h"

#include "base/types/Delegate.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Utils::Coroutines {

template <class TArg, class TRes>
using CoroutineMethod = vx::Delegate<StepSequence<TRes>(TArg, std::shared_ptr<Battlefield::GUI::Callbacks<TRes>>)>;

// The same with a plain handler; accepted by two constructors of Coroutine<TArg,TRes>.
template <class TArg, class TRes>
using CoroutineMethodWithGenericCallbacks =
    vx::Delegate<StepSequence<TRes>(TArg, std::shared_ptr<Battlefield::GUI::Callbacks<void>>)>;

namespace method_detail {

template <class R> struct SequenceResult { static constexpr bool IsSequence = false; };
template <class T> struct SequenceResult<StepSequence<T>> {
    static constexpr bool IsSequence = true;
    using Type = T;
};

template <class R, class A, class C>
struct Signature {
    static_assert(!std::is_reference_v<A> && !std::is_reference_v<C>,
                  "routine parameters are taken by value: the body outlives the call that made it");
    static constexpr bool IsRoutine =
        SequenceResult<R>::IsSequence &&
        std::is_same_v<C, std::shared_ptr<Battlefield::GUI::Callbacks<typename SequenceResult<R>::Type>>>;
    using Arg = A;
    using Result = typename SequenceResult<R>::Type;
};

template <class F, class = void> struct Traits { static constexpr bool IsRoutine = false; };
template <class R, class A, class C> struct Traits<R (*)(A, C)> : Signature<R, A, C> {};
template <class R, class A, class C> struct Traits<vx::Delegate<R(A, C)>> : Signature<R, A, C> {};
template <class R, class A, class C> struct Traits<std::function<R(A, C)>> : Signature<R, A, C> {};
// A lambda or another object with one call operator.
template <class M> struct CallOperator { static constexpr bool IsRoutine = false; };
template <class T, class R, class A, class C> struct CallOperator<R (T::*)(A, C)> : Signature<R, A, C> {};
template <class T, class R, class A, class C> struct CallOperator<R (T::*)(A, C) const> : Signature<R, A, C> {};
template <class F> struct Traits<F, std::void_t<decltype(&F::operator())>> : CallOperator<decltype(&F::operator())> {};

} // namespace method_detail

// What a callable passed as a routine method takes and gives: Arg and Result.
template <class F>
using RoutineMethodTraits = method_detail::Traits<std::decay_t<F>>;

template <class F>
concept RoutineMethod = RoutineMethodTraits<F>::IsRoutine;

} // namespace Vexlings::Game::Utils::Coroutines
