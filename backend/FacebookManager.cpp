#include "backend/FacebookManager.h"

#include "runtime/callbacks/CallbacksExtensions.h"

#include "base/errors/Exception.h"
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

} // namespace Vexlings::Game::ApiProxy
