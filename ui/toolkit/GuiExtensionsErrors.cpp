// The error display of GuiExtensions: the one place where an exception is shown to the player.

#include "ui/toolkit/GuiExtensions.h"

#include "battle/interface/Riruva.h"
#include "ui/toolkit/MessageBoxIcon.h"
#include "ui/toolkit/PopupManager.h"
#include "ui/toolkit/VexlingsButton.h"

#include "base/Exception.h"
#include "engine/core/Debug.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/exceptions/UserFriendlyException.h"

#include <typeinfo>

namespace Vexlings::Game::Battlefield::GUI {
namespace {

// Connection-level errors the user cannot act upon. Only the exact types count: an error derived
// from one of them carries its own meaning and is shown. The socket and message-hub protocol
// errors belong here too once the network layers define them.
bool IsNeverShown(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        return typeid(error) == typeid(vx::TimeoutException);
    } catch (...) {
        return false;
    }
}

// The user-friendly exception `e` is or wraps (through inner exceptions), if any.
const Exceptions::UserFriendlyException* FindUserFriendly(const std::exception_ptr& e, std::exception_ptr& holder) {
    std::exception_ptr current = e;
    while (current) {
        try {
            std::rethrow_exception(current);
        } catch (const Exceptions::UserFriendlyException& friendly) {
            holder = current;
            return &friendly;
        } catch (const vx::Exception& error) {
            current = error.InnerException();
        } catch (...) {
            return nullptr;
        }
    }
    return nullptr;
}

void Show(const std::string& text, bool useRiruva) {
    // The help advisor's balloon or a message box titled "An error has occurred" with the error
    // icon and an "OK" button shows the text; listeners of ErrorMessageShown see it either way.
    try {
        if (useRiruva) {
            Riruva::ShowError(text);
        } else {
            Ostrel::PopupManager::Singleton()->ShowPopupWithButton(text, "An error has occurred", "OK", nullptr,
                                                                   Ostrel::MessageBoxIcon::Error);
        }
    } catch (...) {
        // No display can be had (the application quits): the error stays in the log.
        Engine::Debug::LogException(std::current_exception());
    }
    Utils::ExtensionMethods::SafeInvoke(GuiExtensions::ErrorMessageShown, text, useRiruva);
}

} // namespace

bool GuiExtensions::ShouldBeLogged(const std::exception_ptr& e) { return e && !IsNeverShown(e); }

GuiExtensions::DisplayedErrorMessage GuiExtensions::DisplayErrorMessage(const std::exception_ptr& exception,
                                                                        const std::string& defaultErrorMessage,
                                                                        bool useRiruva) {
    std::exception_ptr holder;
    if (const auto* friendly = FindUserFriendly(exception, holder)) {
        const auto& userMessage = friendly->UserMessage();
        const std::string text = userMessage && !userMessage->empty() ? *userMessage : defaultErrorMessage;
        if (IsNeverShown(exception))
            Engine::Debug::LogWarning("Exception raised: " + vx::DescribeException(exception));
        else
            Engine::Debug::LogException(exception);
        Show(text, useRiruva);
        return {true, text};
    }
    if (exception && !IsNeverShown(exception)) {
        Engine::Debug::LogException(exception);
        Show(defaultErrorMessage, useRiruva);
        return {true, defaultErrorMessage};
    }
    Engine::Debug::LogWarning("Exception raised (and not displayed to the user): " + vx::DescribeException(exception));
    return {false, vx::ExceptionMessage(exception)};
}

void GuiExtensions::RegisterWithRuntime() {
    Utils::InterfaceHooks hooks;
    hooks.ShowDefaultError = [](const std::exception_ptr& error) {
        // An error hint of the help advisor already tells the user; a second display would cover it.
        if (const auto hint = Riruva::HintCurrentlyShown(); hint && hint->Type() == Hint::HintType::Error) return;
        DisplayErrorMessage(error, Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE(), true);
    };
    hooks.ShowAdvisorError = [](const std::exception_ptr& error, const std::string& message) {
        Riruva::ShowError(error, message);
    };
    hooks.ShouldBeLogged = [](const std::exception_ptr& error) { return ShouldBeLogged(error); };
    hooks.ShowLoadingScreen = [](const std::string& lockId) {
        Ostrel::PopupManager::Singleton()->ShowLoadingScreen("", false, true, true, lockId);
    };
    hooks.HideLoadingScreen = [](const std::string& lockId) {
        Ostrel::PopupManager::Singleton()->HideLoadingScreen(lockId);
    };
    hooks.ButtonHandler = [](VexlingsButton* button) -> Utils::InterfaceHooks::Handler { return button->AsHandler(); };
    Utils::InterfaceHooks::Register(std::move(hooks));
}

} // namespace Vexlings::Game::Battlefield::GUI
