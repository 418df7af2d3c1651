#include "backend/FacebookManager.h"

#include "backend/AuthenticationManager.h"
#include "models/account/ExternalAccessModel.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/platform/SocialSdk.h"

#include <exception>

namespace Vexlings::Game::ApiProxy {

using Utils::CallbacksExtensions;

// The SDK's initialisation runs here as one call that reports when it is done; it becomes a
// routine under the lock id "EnsureFacebookIsInitialized" with a 30 s time-out once routines exist.
void FacebookManager::EnsureIsInitialized(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks) {
    auto sdk = Engine::SocialSdk::Instance();
    CallbacksExtensions::Start(callbacks);
    if (sdk->IsInitialized()) {
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // The guarded success turns a failure of the handler's own success step into a failure of the
    // handler, so whatever the SDK throws belongs to the initialisation.
    try {
        sdk->Init([callbacks] { CallbacksExtensions::Succeed(callbacks); });
    } catch (...) {
        if (!callbacks) throw;
        auto error = std::current_exception();
        CallbacksExtensions::Fail(callbacks, vx::ExceptionMessage(error), error);
    }
}

std::optional<std::string> FacebookManager::CurrentAccessToken() {
    std::string token = Engine::SocialSdk::Instance()->CurrentAccessToken();
    if (token.empty()) return std::nullopt;
    return token;
}

Models::ExternalAccessModel FacebookManager::GetAccessDetails() const {
    auto sdk = Engine::SocialSdk::Instance();
    Models::ExternalAccessModel access;
    access.Username = sdk->CurrentUserId();
    access.ExternalAccessToken = sdk->CurrentAccessToken();
    access.Provider = Models::ExternalAccountProvider::Facebook;
    return access;
}

void FacebookManager::EnsureIsLoggedIn(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!callbacks) throw vx::ArgumentNullException("callbacks");
    auto sdk = Engine::SocialSdk::Instance();
    if (sdk->IsLoggedIn()) {
        CallbacksExtensions::Start(callbacks);
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // The log-in is a second start of the caller's handler, balanced by its result; the
    // initialisation's own start and success pass on through the link.
    auto initialized = CallbacksExtensions::WrapNew(callbacks);
    initialized->AddSuccessHandler([callbacks, sdk] {
        CallbacksExtensions::Start(callbacks);
        if (sdk->IsLoggedIn()) {
            Engine::Debug::Log("FB is already logged in");
            CallbacksExtensions::Succeed(callbacks);
            return;
        }
        sdk->LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                      [callbacks, sdk](std::optional<std::string> error) {
                                          constexpr const char* kFailure = "Unable to connect to Facebook.";
                                          if (error) {
                                              Engine::Debug::LogError(*error);
                                              CallbacksExtensions::Fail(
                                                  callbacks, kFailure,
                                                  std::make_exception_ptr(vx::UnauthorizedAccessException(*error)));
                                          } else if (sdk->IsLoggedIn()) {
                                              CallbacksExtensions::Succeed(callbacks);
                                          } else {
                                              CallbacksExtensions::Fail(
                                                  callbacks, kFailure,
                                                  std::make_exception_ptr(Exceptions::UnallowedOperationException(
                                                      "User canceled Facebook authorization gump",
                                                      "Whoops, you just canceled Facebook request.")));
                                          }
                                      });
    });
    EnsureIsInitialized(initialized);
}

void FacebookManager::AdditionalSuccessActionOnBinding() {
    const auto player = AuthenticationManager::LoggedInPlayer();
    std::int64_t id = 0;
    if (player && vx::TryParse<std::int64_t>(Engine::SocialSdk::Instance()->CurrentUserId(), id)) player->FacebookId = id;
}

void FacebookManager::AdditionalSuccessActionOnUnbinding() {
    if (const auto player = AuthenticationManager::LoggedInPlayer()) {
        player->FacebookId.reset();
        player->FacebookName.clear();
    }
}

} // namespace Vexlings::Game::ApiProxy
