#pragma once
// What a routine can wait for: a started routine or a background operation. ICoroutine<> is the
// plain form; ICoroutine<TArg> can also be started with an argument, for an owner or for none.

#include "runtime/routines/SchedulerHandle.h"

#include "base/types/ObjectRef.h"

#include <optional>
#include <string>
#include <utility>

namespace Vexlings::Game::Utils::Coroutines {

template <class TArg = void>
class ICoroutine;

template <>
class ICoroutine<void> {
public:
    virtual ~ICoroutine() = default;
    virtual std::string GetCallerMethodDescription(bool extended) const = 0;
    // The handle of the latest run; none before the first start.
    virtual std::optional<SchedulerHandle> CoroutineHandle() const = 0;
};

template <class TArg>
class ICoroutine : public ICoroutine<void> {
public:
    virtual void Start(TArg arg) = 0;
    // A run that belongs to `owner` (see RoutineScheduler): it stops when the owner is destroyed.
    virtual void StartFor(vx::ObjectRef<vx::Object> owner, TArg arg) { Start(std::move(arg)); }
};

} // namespace Vexlings::Game::Utils::Coroutines
