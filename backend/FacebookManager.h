#pragma once
// The social-network client: one service object that initialises the social-network SDK, logs in
// with read permissions, serves as an external account provider (log-in, binding, unbinding), finds
// which of the user's network friends play the game, page by page, and opens the network's dialog
// that invites more friends.

#include "backend/IExternalAccountProvider.h"
#include "runtime/SingletonBehaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct SocialGraphResult;
}

namespace Vexlings::Models {
class Player;
}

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

    // Runs a graph query once the SDK is logged in, in English ("&locale=en_US" appended unless the
    // path asks for it). A query the network refuses fails with "Unable to properly query Facebook".
    void Query(std::string path, bool post, std::shared_ptr<Battlefield::GUI::Callbacks<Engine::SocialGraphResult>> callbacks);
    // The next page of the user's network friends who play the game (from the first page when
    // `startFromTheBeginning`). A page without friends marks them all retrieved; asked again after
    // that, without restarting, the answer is empty at once and nothing is sent.
    void QueryForFacebookFriends(std::shared_ptr<Battlefield::GUI::Callbacks<std::vector<std::shared_ptr<Models::Player>>>> callbacks,
                                 bool startFromTheBeginning);
    // The network's dialog that invites friends who do not play yet; the invited are told to the
    // server, and the player learns the rewards come once they register. No friend invited counts
    // as cancelled.
    void ShowInviteFriendsGump(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

    // The paged friends query has reached its end.
    bool AllFacebookFriendsRetrieved = false;

private:
    // Network friends read so far in the paged query.
    std::int32_t _friendsOffset = 0;
};

} // namespace Vexlings::Game::ApiProxy
