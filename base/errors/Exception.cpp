/*
 * Builds the exceptions' messages and turns captured exceptions back into text. The object behind
 * an exception_ptr can be reached only by throwing it again, so each of the three describing
 * functions rethrows and catches it on the spot. An empty pointer gives an empty string.
 */
#include "base/errors/Exception.h"

namespace vx {

Exception::Exception(std::string message, std::exception_ptr innerException)
    : _message(std::move(message)), _inner(std::move(innerException)) {}

namespace {
// "Value cannot be null." with "path" becomes "Value cannot be null. (Parameter 'path')"; an empty
// name adds nothing.
std::string WithParam(std::string message, const std::string& paramName) {
    if (!paramName.empty()) message += " (Parameter '" + paramName + "')";
    return message;
}
} // namespace

ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : Exception(WithParam(std::move(message), paramName), inner), _paramName(std::move(paramName)) {}

// The suffix is added here already, so Raw picks the base constructor that does not add it again.
ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(Raw{}, WithParam(std::move(message), paramName), paramName, nullptr) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(Raw{}, WithParam(std::move(message), paramName), paramName, nullptr) {}

std::string ExceptionMessage(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ExceptionTypeName(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const Exception& e) {
        return e.TypeName();
    } catch (...) {
        return "System.Exception";
    }
}

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) return {};
    std::string text = ExceptionTypeName(exception) + ": " + ExceptionMessage(exception);
    try {
        std::rethrow_exception(exception);
    } catch (const Exception& e) {
        // The recursion follows the inner exceptions to the end of the chain; an
        // AggregateException continues with its first error only.
        if (e.InnerException()) text += " ---> " + DescribeException(e.InnerException());
    } catch (...) {
    }
    return text;
}

} // namespace vx
