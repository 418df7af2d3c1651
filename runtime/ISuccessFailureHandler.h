#pragma once
// The completion protocol of every operation that runs longer than one call: it starts, may report
// progress, and ends once, in success or in failure with a message and an exception.

#include "runtime/CallbacksHookType.h"

#include <exception>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class ISuccessFailureHandler {
public:
    virtual ~ISuccessFailureHandler() = default;
    virtual void OnStart() = 0;
    virtual void OnSuccess() = 0;
    // Either argument may be missing (empty message, null exception).
    virtual void OnFailure(const std::string& message, std::exception_ptr e) = 0;
    virtual void OnProgressChanged(float currentProgress) = 0;
    // Whether somebody listens to that kind of hook (one kind exactly).
    virtual bool HasHandler(CallbacksHookType callbackType) const = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
