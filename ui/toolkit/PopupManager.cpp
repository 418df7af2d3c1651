/*
 * Keeps the state of one message box and one loading screen, which the getters expose. The two are
 * independent: the loading screen is guarded by its lock id, while a new message box simply
 * replaces the current one. A box ends through PressButton, which reports to its callback, or
 * through HidePopup, which does not.
 */
#include "ui/toolkit/PopupManager.h"

#include "engine/core/Debug.h"

namespace Ostrel {

std::shared_ptr<Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler<>> PopupManager::ShowLoadingScreen(
    const std::string& loadingText, bool showErrorMessages, bool showImmediately, bool shouldBlockBackButton,
    const std::string& lockId) {
    // The holder of the lock may call again to change the text and options of its own screen.
    if (_loadingScreenShown && _loadingScreenLock != lockId) {
        Engine::Debug::LogWarning("Unable to show loading screen \"" + loadingText +
                                  "\": another one is in place, with a different lock (provided: " + lockId +
                                  ", in place: " + _loadingScreenLock + ")");
        // A successful call returns null as well, so the result does not tell a refusal from
        // success; LoadingScreenLock shows who holds the screen.
        return nullptr;
    }
    _loadingScreenLock = lockId;
    _loadingScreenText = loadingText.empty() ? "Please wait" : loadingText;
    _loadingScreenShowsErrors = showErrorMessages;
    _loadingScreenBlocksBackButton = shouldBlockBackButton;
    // Without showImmediately the overlay appears after its own short delay; either way it is in
    // place from now on.
    (void)showImmediately;
    _loadingScreenShown = true;
    return nullptr;
}

void PopupManager::HideLoadingScreen(const std::string& lockId) {
    if (!_loadingScreenLock.empty() && _loadingScreenLock != lockId) {
        Engine::Debug::LogWarning("Unable to hide loading screen: different lock (provided: " + lockId +
                                  ", in place: " + _loadingScreenLock + ")");
        return;
    }
    // The text and options keep their last values; only the shown flag and the lock are reset.
    _loadingScreenShown = false;
    _loadingScreenLock.clear();
}

void PopupManager::ShowPopupWithButtons(const std::string& text, const std::string& title, const std::string& proceedText,
                                        const std::string& cancelText, vx::Delegate<void(MessageBoxAction)> callbackMethod,
                                        MessageBoxIcon /*icon*/, const std::string& popupIdentifier,
                                        MessageBoxAction /*defaultButtonAction*/, bool /*shouldBlockBackButton*/) {
    _popupShown = true;
    _popupText = text;
    _popupTitle = title;
    _proceedText = proceedText;
    _cancelText = cancelText;
    _popupIdentifier = popupIdentifier;
    // The callback of a box being replaced is dropped without a call.
    _popupCallback = std::move(callbackMethod);
    _lastButtonPressed.reset();
}

void PopupManager::PressButton(MessageBoxAction action) {
    if (!_popupShown) return;
    _lastButtonPressed = action;
    // The callback is moved out and the box closed before the call, so a callback that opens
    // another box does not have the new box's state wiped on return.
    auto callback = std::move(_popupCallback);
    _popupCallback = {};
    _popupShown = false;
    if (callback) callback(action);
}

void PopupManager::HidePopup(bool /*resumePreviousPopups*/, const std::string& identifier) {
    // A call without an identifier closes whichever box is shown. The callback is discarded
    // uncalled, so code waiting for an answer gets none.
    if (!_popupShown || (!identifier.empty() && identifier != _popupIdentifier)) return;
    _popupShown = false;
    _popupCallback = {};
}

} // namespace Ostrel
