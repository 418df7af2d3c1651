#pragma once
// Logs a player in through an external identity provider, and links (binds) such an identity to
// the logged-in player's account or unlinks it. Providers are known only as IExternalAccountProvider.

#include "models/player/ExternalAccountProvider.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class IExternalAccountProvider;

class ExternalAccountManager {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    ExternalAccountManager() = delete;

    // The provider logs in; when nobody is logged in yet the server exchanges its proof for the
    // game's tokens ("accounts/loginexternal"). With a player logged in nothing is sent.
    static void Login(Handler callbacks, Models::ExternalAccountProvider provider);
    // Links the provider's identity to the logged-in account ("accounts/bindexternal").
    static void BindAccount(Handler caller, Models::ExternalAccountProvider provider);
    // Unlinks the provider from the logged-in account ("accounts/unbindexternal").
    static void UnbindAccount(Handler caller, Models::ExternalAccountProvider provider);

    // The implementation of a provider value; NotSupportedException for one without.
    static IExternalAccountProvider& GetProviderImplementation(Models::ExternalAccountProvider provider);
};

} // namespace Vexlings::Game::ApiProxy
