/*
 * Gives a failed API call its two message texts and keeps the status, body and error action with
 * it.
 */
#include "backend/ApiCommunicationException.h"

namespace Vexlings::Game::ApiProxy {

// Without a message the default text is used; an empty but present one is kept, as value_or looks
// at presence alone.
ApiCommunicationException::ApiCommunicationException(std::optional<std::string> message, std::string responseContent,
                                                     int statusCode, std::exception_ptr innerException,
                                                     ErrorHandlingAction errorAction)
    : UserFriendlyException(message.value_or("There has been a problem communicating with API"),
                            "There has been a problem communicating with game servers", std::move(innerException)),
      _responseContent(std::move(responseContent)), _statusCode(statusCode), _errorAction(errorAction) {}

} // namespace Vexlings::Game::ApiProxy
