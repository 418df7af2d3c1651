#pragma once
// A status machine was asked for a status that may not follow the status in force.

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <string>

namespace Vexlings::Exceptions {

template <class TEnum>
class InvalidWorkflowException : public vx::Exception {
public:
    InvalidWorkflowException(TEnum currentStatus, TEnum newStatus)
        : vx::Exception(vx::Format("Unable to switch to '{0}' status when in '{1}'", ToString(newStatus),
                                   ToString(currentStatus))),
          _currentStatus(currentStatus), _newStatus(newStatus) {}

    TEnum CurrentStatus() const noexcept { return _currentStatus; }
    TEnum NewStatus() const noexcept { return _newStatus; }
    std::string TypeName() const override { return "Vexlings.Exceptions.InvalidWorkflowException"; }

private:
    TEnum _currentStatus;
    TEnum _newStatus;
};

} // namespace Vexlings::Exceptions
