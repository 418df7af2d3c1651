#include "backend/FacebookManager.h"

#include "engine/platform/SocialSdk.h"
#include "runtime/Callbacks.h"

namespace Vexlings::Game::ApiProxy {

// The SDK's initialisation runs here as one call that reports when it is done; it becomes a
// routine under the lock id "EnsureFacebookIsInitialized" with a 30 s time-out once routines exist.
void FacebookManager::EnsureIsInitialized(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    auto sdk = Engine::SocialSdk::Instance();
    if (callbacks) callbacks->OnStart();
    if (sdk->IsInitialized()) {
        if (callbacks) callbacks->OnSuccess();
        return;
    }
    // A failure of the handler's own success step is its own business, not a failed initialisation.
    auto completed = std::make_shared<bool>(false);
    try {
        sdk->Init([callbacks, completed] {
            *completed = true;
            if (callbacks) callbacks->OnSuccess();
        });
    } catch (...) {
        if (*completed) throw;
        auto error = std::current_exception();
        if (callbacks) callbacks->OnFailure(vx::ExceptionMessage(error), error);
        else throw;
    }
}

} // namespace Vexlings::Game::ApiProxy
