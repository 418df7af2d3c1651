#pragma once
// What the runtime asks of the interface layer above it: the default error display for a failure
// that reaches no handler, the help advisor's error display, whether an error is one the user is
// ever shown, the full-screen loading screen, and a button as a completion handler. The interface
// layer registers its answers at start-up (GuiExtensions does, from the start-up sequence); until
// then a failure is only logged and no loading screen shows.

#include "runtime/callbacks/ISuccessFailureHandler.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Utils {

struct InterfaceHooks {
    using Handler = std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>;

    // Shows an error to the user with the generic text unless it carries its own.
    std::function<void(const std::exception_ptr& error)> ShowDefaultError;
    // Shows the message joined with the error's user message as an error hint of the help advisor.
    std::function<void(const std::exception_ptr& error, const std::string& message)> ShowAdvisorError;
    // False for a missing error and for errors never shown to the user (logged as warnings only).
    std::function<bool(const std::exception_ptr& error)> ShouldBeLogged;
    // The loading screen, held by a lock id: only its holder hides it again.
    std::function<void(const std::string& lockId)> ShowLoadingScreen;
    std::function<void(const std::string& lockId)> HideLoadingScreen;
    // The button as the completion handler of the operation it waits for.
    std::function<Handler(Battlefield::GUI::VexlingsButton* button)> ButtonHandler;

    // Replaces the registered hooks. Main thread, before the hooks are used.
    static void Register(InterfaceHooks hooks);

    // Each calls the registered hook; without one the displays do nothing, every error is logged
    // and a button is no handler.
    static void ShowDefaultErrorDisplay(const std::exception_ptr& error);
    static void ShowAdvisorErrorDisplay(const std::exception_ptr& error, const std::string& message);
    static bool ShouldErrorBeLogged(const std::exception_ptr& error);
    static void ShowLoadingScreenFor(const std::string& lockId);
    static void HideLoadingScreenFor(const std::string& lockId);
    static Handler HandlerOf(Battlefield::GUI::VexlingsButton* button);
};

} // namespace Vexlings::Game::Utils
