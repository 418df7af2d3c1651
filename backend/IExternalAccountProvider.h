#pragma once
// An identity provider through which a player logs in, or which is linked to the player's account:
// what the external-account service needs of it.

#include "models/player/ExternalAccountProvider.h"

#include <memory>

namespace Vexlings::Models {
class ExternalAccessModel;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class IExternalAccountProvider {
public:
    virtual ~IExternalAccountProvider() = default;

    virtual Models::ExternalAccountProvider ProviderType() const = 0;
    // The provider's proof of its current log-in.
    virtual Models::ExternalAccessModel GetAccessDetails() const = 0;
    // Logs in with the provider when needed; the handler completes once logged in, fails otherwise.
    virtual void EnsureIsLoggedIn(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) = 0;
    virtual void AdditionalSuccessActionOnLogin() = 0;
    virtual void AdditionalSuccessActionOnBinding() = 0;
    virtual void AdditionalSuccessActionOnUnbinding() = 0;
    // Lets the provider add its own steps to the handler of an operation.
    virtual void CustomizeCallbacks(const std::shared_ptr<Battlefield::GUI::Callbacks<void>>& callbacks) = 0;
};

} // namespace Vexlings::Game::ApiProxy
