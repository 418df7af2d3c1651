/*
 * Bundles captured errors into one exception whose text lists them all, and decides what to throw
 * for a given list.
 */
#include "base/errors/AggregateException.h"

#include <algorithm>

namespace vx {

namespace {
std::string ComposeMessage(const std::vector<std::exception_ptr>& errors) {
    std::string message = "Multiple errors have occurred.";
    for (const std::exception_ptr& error : errors) message += "\n- " + ExceptionMessage(error);
    return message;
}
} // namespace

// The base is initialized before the member, so the list is read before it is moved away. The
// first error becomes the inner exception; an empty list has none.
AggregateException::AggregateException(std::vector<std::exception_ptr> innerExceptions)
    : Exception(ComposeMessage(innerExceptions), innerExceptions.empty() ? nullptr : innerExceptions.front()),
      _innerExceptions(std::move(innerExceptions)) {}

void AggregateException::Throw(std::vector<std::exception_ptr> errors) {
    // Nulls are removed first: {null, A} carries A itself, {null, A, B} an aggregate of both,
    // {null} nothing.
    if (std::find(errors.begin(), errors.end(), nullptr) != errors.end()) {
        errors.erase(std::remove(errors.begin(), errors.end(), nullptr), errors.end());
        std::exception_ptr carried;
        if (errors.size() == 1) carried = errors.front();
        else if (errors.size() > 1) carried = std::make_exception_ptr(AggregateException(std::move(errors)));
        throw ArgumentException("The list of errors holds a null entry", "exceptions", carried);
    }
    if (errors.size() == 1) std::rethrow_exception(errors.front());
    throw AggregateException(std::move(errors));
}

} // namespace vx
