#pragma once
// Several errors reported as one, e.g. by a group of operations that all ran to their end.

#include "base/errors/Exception.h"

#include <exception>
#include <string>
#include <vector>

namespace vx {

class AggregateException : public Exception {
public:
    // The message is "Multiple errors have occurred." followed by "\n- " and each inner message.
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions);

    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return _innerExceptions; }
    std::string TypeName() const override { return "System.AggregateException"; }

    // Never returns: the error itself for exactly one, an AggregateException of all of them for
    // any other count (none included). A null entry is a caller's mistake: ArgumentException naming
    // "exceptions", carrying the real errors (as one) inside.
    [[noreturn]] static void Throw(std::vector<std::exception_ptr> errors);

private:
    std::vector<std::exception_ptr> _innerExceptions;
};

} // namespace vx
