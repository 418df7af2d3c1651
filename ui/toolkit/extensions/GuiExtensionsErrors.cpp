// The error display of GuiExtensions: the one place where an exception is shown to the player.

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "backend/Extensions.h"
#include "ui/toolkit/ConnectionProblem.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/popups/MessageBoxIcon.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/RandomMatchInvitationPanel.h"

#include "base/errors/Exception.h"
#include "base/errors/SocketException.h"
#include "engine/core/Debug.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/ICategorizedException.h"
#include "utils/extensions/EventExtensions.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include <proton/error.hpp>

#include <typeinfo>

namespace Vexlings::Game::Battlefield::GUI {
namespace {

constexpr const char* kErrorTitle = "An error has occurred";

// Connection-level errors the player cannot act upon: the message hub client's protocol error, the
// socket error and the time-out. Only the exact types count: an error derived from one of them
// carries its own meaning and is shown.
bool IsNeverShown(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        const std::type_info& type = typeid(error);
        return type == typeid(vx::TimeoutException) || type == typeid(vx::SocketException) ||
               type == typeid(proton::error);
    } catch (...) {
        return false;
    }
}

std::string CategoryLock(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const Exceptions::ICategorizedException& categorized) {
        return ToString(categorized.Category());
    } catch (...) {
        return {};
    }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// When no display can be had (the application quits), the error stays in the log.
template <class F>
void Guarded(F&& show) {
    try {
        show();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void ShowInMessageBox(const std::string& text, const std::string& buttonText,
                      std::function<void(Ostrel::MessageBoxAction)> onClickAction) {
    Guarded([&] {
        Ostrel::PopupManager::Singleton()->ShowPopupWithButton(text, kErrorTitle, buttonText, std::move(onClickAction),
                                                               Ostrel::MessageBoxIcon::Error);
    });
}

// Listeners of ErrorMessageShown see every text shown, whichever display shows it.
void Shown(const std::string& text, bool useRiruva) {
    Utils::ExtensionMethods::SafeInvoke(GuiExtensions::ErrorMessageShown, text, useRiruva);
}

using BoxIcon = Utils::InterfaceHooks::BoxIcon;
using BoxAnswer = Utils::InterfaceHooks::BoxAnswer;

Ostrel::MessageBoxIcon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Error: return Ostrel::MessageBoxIcon::Error;
    case BoxIcon::NewClientVersionAvailable: return Ostrel::MessageBoxIcon::NewClientVersionAvailable;
    case BoxIcon::None:
    default: return Ostrel::MessageBoxIcon::None;
    }
}

BoxAnswer AnswerOf(Ostrel::MessageBoxAction action) {
    switch (action) {
    case Ostrel::MessageBoxAction::Proceed: return BoxAnswer::Proceed;
    case Ostrel::MessageBoxAction::Cancel: return BoxAnswer::Cancel;
    case Ostrel::MessageBoxAction::ThirdOption: return BoxAnswer::ThirdOption;
    case Ostrel::MessageBoxAction::CloseInput:
    default: return BoxAnswer::CloseInput;
    }
}

// The box the floors below the interface ask for, as a pop-up; false without a pop-up manager.
bool ShowMessageBoxOf(Utils::InterfaceHooks::MessageBox box) {
    Ostrel::PopupManager* popups = Ostrel::PopupManager::Singleton();
    if (popups == nullptr) return false;
    Ostrel::PopupManager::AnswerCallback onAnswer = [onAnswer = std::move(box.OnAnswer)](Ostrel::MessageBoxAction action) {
        if (onAnswer) onAnswer(AnswerOf(action));
    };
    const Ostrel::MessageBoxIcon icon = IconOf(box.Icon);
    if (box.CancelText)
        popups->ShowPopupWithButtons(box.Text, box.Title, box.ProceedText.value_or("OK"), *box.CancelText, std::move(onAnswer),
                                     icon, std::move(box.Identifier), nullptr, Ostrel::MessageBoxAction::Proceed);
    else if (box.ProceedText)
        popups->ShowPopupWithButton(box.Text, box.Title, *box.ProceedText, std::move(onAnswer), icon, std::move(box.Identifier));
    else
        popups->ShowPopup(box.Text, box.Title, std::move(onAnswer), icon, std::move(box.Identifier));
    return true;
}

} // namespace

bool GuiExtensions::ShouldBeLogged(const std::exception_ptr& e) { return e && !IsNeverShown(e); }

GuiExtensions::DisplayedErrorMessage GuiExtensions::DisplayErrorMessage(const std::exception_ptr& exception) {
    return DisplayErrorMessage(exception, Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE(), true);
}

GuiExtensions::DisplayedErrorMessage GuiExtensions::DisplayErrorMessage(const std::exception_ptr& exception,
                                                                        const std::string& defaultErrorMessage,
                                                                        bool useRiruva) {
    return DisplayErrorMessage(exception, defaultErrorMessage, "OK", nullptr, useRiruva);
}

GuiExtensions::DisplayedErrorMessage GuiExtensions::DisplayErrorMessage(
    const std::exception_ptr& exception, const std::string& defaultErrorMessage, const std::string& buttonText,
    std::function<void(Ostrel::MessageBoxAction)> onClickAction, bool useRiruva) {
    std::exception_ptr friendly;
    if (ApiProxy::Extensions::TryGetUserFriendlyException(exception, friendly)) {
        std::string userMessage;
        try {
            std::rethrow_exception(friendly);
        } catch (const Exceptions::UserFriendlyException& error) {
            userMessage = error.UserMessage().value_or("");
        }
        if (useRiruva) {
            // The advisor's own text for the error, locked by its category; the advisor does not log
            // it here, so that the rule below alone decides how it is logged. An error without a
            // text for the player shows the default text, as the message box does, rather than a
            // bare "An error has occurred."
            const std::string text =
                IsBlank(userMessage) ? defaultErrorMessage : ApiProxy::Extensions::GetUserMessage(friendly, {});
            Guarded([&] { Riruva::ShowError(text, CategoryLock(friendly)); });
            Shown(text, true);
        } else {
            // A message box never stays empty: without a user message it shows the default text.
            const std::string& text = IsBlank(userMessage) ? defaultErrorMessage : userMessage;
            ShowInMessageBox(text, buttonText, std::move(onClickAction));
            Shown(text, false);
        }
        if (ShouldBeLogged(exception))
            Engine::Debug::LogException(friendly);
        else
            Engine::Debug::LogWarning("Exception raised: " + vx::DescribeException(exception));
        return {true, userMessage};
    }
    if (ShouldBeLogged(exception)) {
        if (useRiruva) {
            Guarded([&] { Riruva::ShowError(defaultErrorMessage); });
        } else {
            ShowInMessageBox(defaultErrorMessage, buttonText, std::move(onClickAction));
        }
        Shown(defaultErrorMessage, useRiruva);
        Engine::Debug::LogException(exception);
        return {true, vx::ExceptionMessage(exception)};
    }
    Engine::Debug::LogWarning("Exception raised (and not displayed to the user): " + vx::DescribeException(exception));
    return {false, std::nullopt};
}

void GuiExtensions::RegisterWithRuntime() {
    Utils::InterfaceHooks hooks;
    hooks.ShowDefaultError = [](const std::exception_ptr& error) {
        // An error hint of the help advisor already tells the user; a second display would cover it.
        if (const auto hint = Riruva::HintCurrentlyShown(); hint.alive() && hint->Type == Hint::HintType::Error) return;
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
    hooks.ShowErrorMessage = [](const std::exception_ptr& error, const std::string& defaultText, bool useAdvisor) {
        DisplayErrorMessage(error, defaultText, useAdvisor);
    };
    hooks.ShowMessageBox = [](Utils::InterfaceHooks::MessageBox box) { return ShowMessageBoxOf(std::move(box)); };
    hooks.DropMessageBoxes = [] { Ostrel::PopupManager::Destroy(); };
    hooks.AdvisorHintShown = [] { return Riruva::IsHintBeingShown(); };
    hooks.ShowAdvisorSuccess = [](const std::string& message, const std::string& title) {
        Riruva::Show(message, title, Hint::HintType::Success, true, {}, {});
    };
    hooks.FollowConnections = [] { ConnectionProblem::EnsureEventsRegistration(); };
    hooks.LoadingScreenHandler = [](const std::string& text) -> Utils::InterfaceHooks::Handler {
        return Ostrel::PopupManager::Singleton()->ShowLoadingScreen(text, true, true, true);
    };
    hooks.ShowRandomMatchInvitation = [](const Models::Proxy::BinaryMessages::RandomMatchInvitationMessage& invitation) {
        RandomMatchInvitationPanel::Show(invitation, false);
    };
    hooks.GemShopInstead = [](const Models::Currency& amountToPay, Utils::InterfaceHooks::Handler caller,
                              const std::string& action, std::function<void()> successAction) {
        return NeedsToShowGemPurchasePanelInstead(amountToPay, std::move(caller), action, std::move(successAction));
    };
    Utils::InterfaceHooks::Register(std::move(hooks));
}

} // namespace Vexlings::Game::Battlefield::GUI
