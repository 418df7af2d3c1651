#pragma once
// The interface toolkit's helper library: here the error display every screen uses, which shows a
// user-friendly exception's own user message, a default text for other errors, and nothing for
// errors that are never shown to the user.

#include "base/Event.h"

#include <exception>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class GuiExtensions {
public:
    // What the error display did: whether something was shown, and the text shown (or the
    // exception's message when nothing was).
    struct DisplayedErrorMessage {
        bool Shown = false;
        std::string Text;
    };

    // Raised with the text and whether the help advisor's balloon shows it, at every error shown.
    static inline vx::Event<std::string, bool> ErrorMessageShown;

    GuiExtensions() = delete;

    // False for a missing exception and for the exact types never shown to the user; true otherwise.
    static bool ShouldBeLogged(const std::exception_ptr& e);

    // Shows the user message of a user-friendly exception (or one it wraps), else `defaultErrorMessage`
    // for an exception that may be shown, in the help advisor with `useRiruva`, else in a message box;
    // shows nothing for no exception or one never shown. Logs the exception either way.
    static DisplayedErrorMessage DisplayErrorMessage(const std::exception_ptr& exception,
                                                     const std::string& defaultErrorMessage, bool useRiruva);
};

} // namespace Vexlings::Game::Battlefield::GUI
