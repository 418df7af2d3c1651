#pragma once
// What a routine can wait for: a started routine or a background operation. ICoroutine<> is the
// plain form; ICoroutine<TArg> can also be started with an argument.

#include "runtime/routines/SchedulerHandle.h"

#include <optional>
#include <string>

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
};

} // namespace Vexlings::Game::Utils::Coroutines
