/*
 * Carries an error's message, its managed type name and an optional cause through C++ throw and
 * catch. Exception holds message and cause; the derived classes add a fixed type name, a default
 * text and, for argument errors, the parameter name. One macro stamps out the simple kinds, while
 * the argument kinds are written by hand because their constructors differ. Code that holds only
 * an exception_ptr goes through the free functions at the end.
 */
#pragma once
// The exception family of the program: a message, an optional inner exception and the standard
// kinds that the game's code names (argument, argument-null, invalid operation, not supported, ...).

#include <exception>
#include <optional>
#include <string>

namespace vx {

// Handlers for std::exception see the message too. Catch by reference: a copy into a base object
// would lose the derived TypeName.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}, std::exception_ptr innerException = nullptr);

    // The pointer refers into _message, so it lasts only as long as this object and until
    // SetMessage replaces the text.
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const noexcept { return _message; }
    std::exception_ptr InnerException() const noexcept { return _inner; }
    // The managed full type name, e.g. "System.InvalidOperationException"; used in log texts.
    virtual std::string TypeName() const { return "System.Exception"; }

protected:
    // Lets a derived class replace the text after the base is constructed; what() and Message()
    // both follow.
    void SetMessage(std::string message) { _message = std::move(message); }

private:
    std::string _message;
    // Null when there is no cause, which is where DescribeException stops.
    std::exception_ptr _inner;
};

class ArgumentException : public Exception {
public:
    // Appends " (Parameter 'name')" to the message when paramName is not empty, so callers pass
    // the bare text.
    explicit ArgumentException(std::string message = "Value does not fall within the expected range.",
                               std::string paramName = {}, std::exception_ptr inner = nullptr);
    const std::string& ParamName() const noexcept { return _paramName; }
    std::string TypeName() const override { return "System.ArgumentException"; }

protected:
    // Tag that selects the constructor below, whose message already has its parameter suffix.
    // Without it both constructors would have the same parameter types.
    struct Raw {};
    ArgumentException(Raw, std::string fullMessage, std::string paramName, std::exception_ptr inner)
        : Exception(std::move(fullMessage), inner), _paramName(std::move(paramName)) {}

private:
    // Kept apart from the message so that handlers can read the bare name; empty when none was
    // given.
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    // The name comes first and the message second, the reverse of ArgumentException; both are
    // strings, so swapping them still compiles.
    explicit ArgumentNullException(std::string paramName = {}, std::string message = "Value cannot be null.");
    std::string TypeName() const override { return "System.ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // Takes the name first as well, so a single string argument is the parameter's name, not the
    // message.
    explicit ArgumentOutOfRangeException(std::string paramName = {},
                                         std::string message = "Specified argument was out of the range of valid values.");
    std::string TypeName() const override { return "System.ArgumentOutOfRangeException"; }
};

// Base needs a constructor taking (message, inner), which rules out ArgumentException, whose
// second parameter is the name. The class ends without a semicolon; each use supplies it.
#define VX_DECLARE_EXCEPTION(Name, Base, FullName, DefaultMessage)                                  \
    class Name : public Base {                                                                      \
    public:                                                                                         \
        explicit Name(std::string message = DefaultMessage, std::exception_ptr inner = nullptr)     \
            : Base(std::move(message), inner) {}                                                    \
        std::string TypeName() const override { return FullName; }                                  \
    }

VX_DECLARE_EXCEPTION(InvalidOperationException, Exception, "System.InvalidOperationException",
                     "Operation is not valid due to the current state of the object.");
VX_DECLARE_EXCEPTION(NotSupportedException, Exception, "System.NotSupportedException",
                     "Specified method is not supported.");
VX_DECLARE_EXCEPTION(NotImplementedException, Exception, "System.NotImplementedException",
                     "The method or operation is not implemented.");
VX_DECLARE_EXCEPTION(TimeoutException, Exception, "System.TimeoutException", "The operation has timed out.");
VX_DECLARE_EXCEPTION(OperationCanceledException, Exception, "System.OperationCanceledException",
                     "The operation was canceled.");
VX_DECLARE_EXCEPTION(UnauthorizedAccessException, Exception, "System.UnauthorizedAccessException",
                     "Attempted to perform an unauthorized operation.");
VX_DECLARE_EXCEPTION(FormatException, Exception, "System.FormatException",
                     "One of the identified items was in an invalid format.");
VX_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException",
                     "Index was outside the bounds of the array.");
VX_DECLARE_EXCEPTION(InvalidCastException, Exception, "System.InvalidCastException", "Specified cast is not valid.");
VX_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "System.Collections.Generic.KeyNotFoundException",
                     "The given key was not present in the dictionary.");
VX_DECLARE_EXCEPTION(OverflowException, Exception, "System.OverflowException",
                     "Arithmetic operation resulted in an overflow.");
VX_DECLARE_EXCEPTION(DivideByZeroException, Exception, "System.DivideByZeroException",
                     "Attempted to divide by zero.");
// Has to be declared before FileNotFoundException, which derives from it; a handler for
// IOException therefore also catches a missing file.
VX_DECLARE_EXCEPTION(IOException, Exception, "System.IO.IOException", "I/O error occurred.");
VX_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException",
                     "Unable to find the specified file.");
// A handler for this kind has to stand before one for InvalidOperationException, its base, or it
// is never reached.
VX_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System.ObjectDisposedException",
                     "Cannot access a disposed object.");
VX_DECLARE_EXCEPTION(NullReferenceException, Exception, "System.NullReferenceException",
                     "Object reference not set to an instance of an object.");

// The message of any exception: vx::Exception::Message, std::exception::what, or a fixed text.
std::string ExceptionMessage(const std::exception_ptr& exception);
// "TypeName: message", followed by " ---> " and the inner exception's description, for logs.
std::string DescribeException(const std::exception_ptr& exception);
// The managed type name of an exception ("System.Exception" for foreign ones).
std::string ExceptionTypeName(const std::exception_ptr& exception);

} // namespace vx
