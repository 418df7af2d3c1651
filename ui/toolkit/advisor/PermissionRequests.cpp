/*
 * Runs a permission request in steps: check the state, explain through the advisor, then ask the
 * system or open the settings page, and report through the callback. The state read at the start
 * travels with the explanation's click action and picks the branch afterwards. A permission
 * already granted skips the advisor altogether.
 */
#include "ui/toolkit/advisor/PermissionRequests.h"

#include "lobby/LobbyClient.h"
#include "lobby/PlayerStatusTracker.h"
#include "runtime/exceptions/UserFriendlyException.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/Riruva.h"

#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"
#include "engine/platform/Permissions.h"

#include <memory>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

using Battlefield::GUI::Hint;
using Battlefield::GUI::Riruva;
using Coroutines::Async;

constexpr const char* kPermissionPrefix = "android.permission.";
constexpr const char* kPermissionsTitle = "Permissions required";
constexpr float kPermissionErrorDelay = 0.3f;
constexpr float kStatusResendDelay = 1.0f;

// The presence tracker re-sends the player's status: the system's dialog or settings page sent the
// app to the background, which reported the player as away.
void ResendPlayerStatus() {
    if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    if (auto* tracker = ApiProxy::LobbyClient::Singleton()->PlayerStatus()) tracker->UpdateStatusOnBackend(nullptr);
}

void ShowPermissionError(const std::string& errorMessage) {
    const std::string text = vx::TrimWhiteSpace(errorMessage).empty() ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE() : errorMessage;
    Riruva::ShowError(text);
}

void ContinueAfterPermissionIntro(const std::string& systemName, Engine::PermissionState state,
                                  const std::string& errorMessage,
                                  const std::function<void(UserPermissionOutcome)>& callback) {
    auto service = Engine::Permissions::Instance();
    switch (state) {
    case Engine::PermissionState::Denied:
        // Scheduled before the settings page opens, so the timer is already set when the app
        // leaves the foreground.
        Async::Call(kStatusResendDelay, Async::Action(&ResendPlayerStatus));
        service->OpenAppSettings();
        // The answer is given without waiting for what the user does on the settings page; a grant
        // made there is found by the next check.
        callback(UserPermissionOutcome::NotGranted);
        return;
    case Engine::PermissionState::ToBeAsked: {
        Async::Call(kStatusResendDelay, Async::Action(&ResendPlayerStatus));
        if (service->Request(systemName) == Engine::PermissionState::Granted) {
            callback(UserPermissionOutcome::JustGranted);
            return;
        }
        // At this moment the explanation's before-proceed listener is still running, and
        // CloseCurrent clears the current hint right after it. The delay lets that finish, so the
        // error is not cleared along with the explanation.
        Async::Call(kPermissionErrorDelay, Async::Action([errorMessage] { ShowPermissionError(errorMessage); }));
        callback(UserPermissionOutcome::NotGranted);
        return;
    }
    // Granted does not reach this switch, since EnsurePermissionGranted has answered it already.
    default: return;
    }
}

} // namespace

void EnsurePermissionGranted(UserPermission permission, const std::string& introMessage,
                             const std::string& errorMessage, std::function<void(UserPermissionOutcome)> callback) {
    if (!callback) throw vx::ArgumentNullException("callback");
    // ToString has to give the name as Android spells it: CAMERA makes android.permission.CAMERA.
    const std::string systemName = kPermissionPrefix + ToString(permission);
    const Engine::PermissionState state = Engine::Permissions::Instance()->Check(systemName);
    if (state == Engine::PermissionState::Granted) {
        callback(UserPermissionOutcome::AlreadyGranted);
        return;
    }
    // The explanation blocks the screen; the flow goes on only when the user proceeds from it (a
    // hint that merely replaces it, or its hiding, leaves the flow where it is).
    Riruva::Show(introMessage, kPermissionsTitle, Hint::HintType::Info, true,
                 [systemName, state, errorMessage, callback = std::move(callback)] {
                     ContinueAfterPermissionIntro(systemName, state, errorMessage, callback);
                 },
                 {});
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
