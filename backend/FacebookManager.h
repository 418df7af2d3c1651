#pragma once
// The social-network client: one service object that initialises the social-network SDK and, as
// it grows, logs in, queries the graph and sends invitations.

#include "runtime/SingletonBehaviour.h"

#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class ISuccessFailureHandler;
}

namespace Vexlings::Game::ApiProxy {

class FacebookManager : public Utils::SingletonBehaviour<FacebookManager> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Reports start and success at once when the SDK is already initialised; otherwise starts its
    // initialisation and reports through `callbacks` (may be missing) when it is done.
    void EnsureIsInitialized(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks);
    // The SDK's current access token; none while nobody is logged in to the social network.
    static std::optional<std::string> CurrentAccessToken();
};

} // namespace Vexlings::Game::ApiProxy
