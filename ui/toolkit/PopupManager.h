#pragma once
// The service that shows message boxes and the full-screen loading screen. The loading screen is
// held by a lock id: only its holder (or anybody while no lock holds it) hides it again.

#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "runtime/SingletonBehaviour.h"

#include "base/Delegate.h"
#include "base/Enum.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ostrel {

VX_ENUM(MessageBoxAction, std::uint8_t, (Proceed, 0), (Cancel, 1), (ThirdOption, 2), (CloseInput, 3));
VX_ENUM(MessageBoxIcon, std::uint8_t, (None, 0), (Error, 1));

class PopupManager : public Vexlings::Game::Utils::SingletonBehaviour<PopupManager> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Shows the loading screen under `lockId` with the text ("Please wait" when empty); refused, with
    // a warning, while it is shown under another lock. Returns the loading screen's completion
    // handler when it has one.
    std::shared_ptr<Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler<>> ShowLoadingScreen(
        const std::string& loadingText, bool showErrorMessages, bool showImmediately, bool shouldBlockBackButton,
        const std::string& lockId);
    // Hides the loading screen when no lock or the same lock holds it; otherwise warns and leaves it.
    void HideLoadingScreen(const std::string& lockId);

    // A message box with a proceed and a cancel button, shown at once in place of the current one;
    // the callback receives the button pressed.
    void ShowPopupWithButtons(const std::string& text, const std::string& title, const std::string& proceedText,
                              const std::string& cancelText, vx::Delegate<void(MessageBoxAction)> callbackMethod,
                              MessageBoxIcon icon = MessageBoxIcon::None, const std::string& popupIdentifier = {},
                              MessageBoxAction defaultButtonAction = MessageBoxAction::Proceed,
                              bool shouldBlockBackButton = false);
    // Presses a button of the message box shown: it closes and its callback gets the action.
    void PressButton(MessageBoxAction action);
    // Closes the message box shown; ignored when an identifier is given and differs from its own.
    void HidePopup(bool resumePreviousPopups = true, const std::string& identifier = {});
    bool IsPopupShown() const noexcept { return _popupShown; }
    const std::string& PopupText() const noexcept { return _popupText; }
    const std::string& PopupTitle() const noexcept { return _popupTitle; }
    const std::string& PopupIdentifier() const noexcept { return _popupIdentifier; }
    const std::string& ProceedButtonText() const noexcept { return _proceedText; }
    const std::string& CancelButtonText() const noexcept { return _cancelText; }
    // The last button pressed in the current message box; none when it closed otherwise.
    std::optional<MessageBoxAction> LastButtonPressed() const noexcept { return _lastButtonPressed; }

    bool IsLoadingScreenShown() const noexcept { return _loadingScreenShown; }
    const std::string& LoadingScreenLock() const noexcept { return _loadingScreenLock; }
    const std::string& LoadingScreenText() const noexcept { return _loadingScreenText; }
    bool LoadingScreenShowsErrors() const noexcept { return _loadingScreenShowsErrors; }
    bool LoadingScreenBlocksBackButton() const noexcept { return _loadingScreenBlocksBackButton; }

private:
    bool _popupShown = false;
    std::string _popupText;
    std::string _popupTitle;
    std::string _popupIdentifier;
    std::string _proceedText;
    std::string _cancelText;
    vx::Delegate<void(MessageBoxAction)> _popupCallback;
    std::optional<MessageBoxAction> _lastButtonPressed;
    bool _loadingScreenShown = false;
    bool _loadingScreenShowsErrors = false;
    bool _loadingScreenBlocksBackButton = false;
    std::string _loadingScreenLock;
    std::string _loadingScreenText;
};

} // namespace Ostrel
