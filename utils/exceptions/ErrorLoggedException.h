#pragma once
// An error entry of the log carried as an exception, so that every error reaches the log (and the
// match log) the same way as a logged exception.

#include "base/errors/Exception.h"

#include <string>

namespace Vexlings {

class ErrorLoggedException : public vx::Exception {
public:
    explicit ErrorLoggedException(std::string message) : vx::Exception(std::move(message)) {}
    std::string TypeName() const override { return "Vexlings.ErrorLoggedException"; }
};

} // namespace Vexlings
