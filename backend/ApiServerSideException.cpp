/*
 * Builds the messages of the two exceptions that stand for a failed API call, one around a mapped
 * client exception and one from the raw error body.
 */
#include "backend/ApiServerSideException.h"

#include "base/text/Format.h"

namespace Vexlings::Game::ApiProxy {

namespace {

// "UnallowedOperationException" of "Vexlings.Exceptions.UnallowedOperationException".
std::string ShortName(const std::string& fullName) {
    // A name without a dot comes back whole.
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

} // namespace

// The base class is initialised before the members, so the message is formatted while both moved
// parameters still hold their values.
ApiServerSideException::ApiServerSideException(int statusCode, std::exception_ptr serverSideException,
                                               std::string serverSideStackTrace, ErrorHandlingAction errorAction)
    : vx::Exception(vx::Format("API threw an error ({0}):\nSERVER EXCEPTION: {1} - {2}\nSERVER STACK TRACE: {3}", statusCode,
                               ShortName(vx::ExceptionTypeName(serverSideException)),
                               vx::ExceptionMessage(serverSideException), serverSideStackTrace)),
      _statusCode(statusCode), _serverSideException(std::move(serverSideException)),
      _serverSideStackTrace(std::move(serverSideStackTrace)), _errorAction(errorAction) {}

// A missing kind prints as "Unknown type" and missing texts print empty. The technical text fills
// "Message" and the player's text fills "Error".
UnknownServerException::UnknownServerException(const std::optional<std::string>& exceptionType, int statusCode,
                                               const std::optional<std::string>& exceptionMessage,
                                               const std::optional<std::string>& message)
    : vx::Exception(vx::Format("Unknown Server exception ({0}, status code: {1}). Message: {2}. Error: {3}",
                               exceptionType.value_or("Unknown type"), statusCode, exceptionMessage.value_or(""),
                               message.value_or(""))) {}

} // namespace Vexlings::Game::ApiProxy
