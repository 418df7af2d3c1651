#pragma once
// The social-network client: one service object that initialises the social-network SDK, logs in
// with read permissions, and serves as an external account provider (log-in, binding, unbinding).

#include "backend/IExternalAccountProvider.h"
#include "runtime/SingletonBehaviour.h"

#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class ISuccessFailureHandler;
}

namespace Vexlings::Game::ApiProxy {

class FacebookManager : public Utils::SingletonBehaviour<FacebookManager>, public IExternalAccountProvider {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Reports start and success at once when the SDK is already initialised; otherwise starts its
    // initialisation and reports through `callbacks` (may be missing) when it is done.
    void EnsureIsInitialized(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks);
    // The SDK's current access token; none while nobody is logged in to the social network.
    static std::optional<std::string> CurrentAccessToken();

    Models::ExternalAccountProvider ProviderType() const override { return Models::ExternalAccountProvider::Facebook; }
    // The current access token's user id and text.
    Models::ExternalAccessModel GetAccessDetails() const override;
    // Initialises the SDK when needed, then logs in asking for "public_profile", "email" and
    // "user_friends". An SDK error fails with "Unable to connect to Facebook." (the error inside);
    // a cancelled dialog fails the same way with "Whoops, you just canceled Facebook request." for
    // the player. A missing handler is ArgumentNullException "callbacks".
    void EnsureIsLoggedIn(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void AdditionalSuccessActionOnLogin() override {}
    // The logged-in player's FacebookId becomes the network's id of the user.
    void AdditionalSuccessActionOnBinding() override;
    // The logged-in player loses its FacebookId and FacebookName.
    void AdditionalSuccessActionOnUnbinding() override;
    void CustomizeCallbacks(const std::shared_ptr<Battlefield::GUI::Callbacks<void>>& /*callbacks*/) override {}
};

} // namespace Vexlings::Game::ApiProxy
