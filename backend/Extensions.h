#pragma once
// Turns a failure into the text shown to the player, and finds the user-friendly exception behind a
// technical one (a time-out becomes a connection problem).

#include <exception>
#include <string>

namespace Vexlings::Game::ApiProxy {

class Extensions {
public:
    // "We're experiencing some connection problems.. please ensure your internet connection is ok."
    static const char* const CONNECTION_PROBLEMS_TEXT;

    Extensions() = delete;

    // The user-friendly exception behind `e` into `userFriendlyException`; false (and none) when
    // there is none.
    static bool TryGetUserFriendlyException(const std::exception_ptr& e, std::exception_ptr& userFriendlyException);
    // The text for the player: the context joined with the user message of the user-friendly
    // exception behind the error, ending with a full stop; the generic text when nothing remains.
    static std::string GetUserMessage(const std::exception_ptr& exception, const std::string& errorContext);
};

} // namespace Vexlings::Game::ApiProxy
