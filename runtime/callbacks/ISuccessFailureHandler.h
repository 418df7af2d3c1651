#pragma once
// The completion protocol of every operation that runs longer than one call: it starts, may report
// progress, and ends once, in success or in failure with a message and an exception. The typed form
// ISuccessFailureHandler<T> also takes the operation's result; ISuccessFailureHandler<> is the plain one.

#include "runtime/callbacks/CallbacksHookType.h"

#include <exception>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

template <class T = void>
class ISuccessFailureHandler;

template <>
class ISuccessFailureHandler<void> {
public:
    virtual ~ISuccessFailureHandler() = default;
    // The operation starts (again).
    virtual void OnStart() = 0;
    // The operation ended well.
    virtual void OnSuccess() = 0;
    // The operation failed; either argument may be missing (empty message, null exception).
    virtual void OnFailure(const std::string& message, std::exception_ptr e) = 0;
    // Progress from 0 to 1.
    virtual void OnProgressChanged(float currentProgress) = 0;
    // Whether somebody listens to that kind of hook (one kind exactly).
    virtual bool HasHandler(CallbacksHookType callbackType) const = 0;
};

// The plain protocol is a virtual base, so that a class implementing both the plain and a typed
// form (the standard typed handler) has one plain protocol only.
template <class T>
class ISuccessFailureHandler : public virtual ISuccessFailureHandler<> {
public:
    using ISuccessFailureHandler<>::OnSuccess;
    // The operation ended well with this result.
    virtual void OnSuccess(T result) = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
