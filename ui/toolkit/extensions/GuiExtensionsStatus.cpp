// The player status family of GuiExtensions: the light and the text beside a player in the
// match-making screens and the player banners, and the message hub's light.

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "backend/AuthenticationManager.h"
#include "runtime/InterfaceHooks.h"
#include "lobby/MatchSetup.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "lobby/MatchSetupPlayers.h"
#include "utils/extensions/PlayerExtensions.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield::GUI {
namespace {

using Utils::Scene;

// Turns a player's status, availability and the active scene into a light colour, a caption and a
// decision on whether the light shows. Colour and caption test in the same order: offline first,
// then availability trouble, then the status itself. The selection screens and the battle can give
// a status the opposite colour from the menus, so the scene is looked up on each call. A separate
// overload colours the message hub's connection, and the friendship test stands apart from the
// rest.
bool IsSelectionScreen(Scene scene) {
    return scene == Scene::RaceSkinSelection || scene == Scene::FortressSelection || scene == Scene::WeaponsSelection;
}

// The battle has left its loading: the controller's status is MatchStarting or later.
bool HasMatchStarted() { return Utils::SimulationHooks::HasMatchStarted(); }

} // namespace

// Offline wins over availability, and availability wins over status: a player in battle whose app
// is in the background is orange, not green. Keep this order in step with GetStatusDescription, or
// light and caption will disagree.
Engine::Color GuiExtensions::GetStatusColor(const Models::Player& player) {
    const PlayerStatus status = player.Status();
    if (status == PlayerStatus::Offline) return Engine::Color::gray();
    switch (player.Availability()) {
        case ClientAvailability::ConnectionProblem:
        case ClientAvailability::WatchingVideoAds:
        case ClientAvailability::Background: return ORANGE_LED_COLOR;
        default: break;
    }
    const Scene scene = Utils::ExecutionFlow::ActiveScene();
    const bool selection = IsSelectionScreen(scene), battle = scene == Scene::Battlefield;
    switch (status) {
        // Green means the player is where the current screen expects them. Menu is green on the
        // match-making screens but red on a selection screen or in battle; Ingame is the mirror
        // image.
        case PlayerStatus::Menu: return selection || battle ? RED_LED_COLOR : GREEN_LED_COLOR;
        case PlayerStatus::WaitingForAutoMatchmaking:
        case PlayerStatus::WatchingReplay: return RED_LED_COLOR;
        case PlayerStatus::Ingame: return selection || battle ? GREEN_LED_COLOR : RED_LED_COLOR;
        case PlayerStatus::MatchSetup: return selection ? GREEN_LED_COLOR : RED_LED_COLOR;
        default: return GRAY_LED_COLOR;
    }
}

// Any state other than these two comes out red.
Engine::Color GuiExtensions::GetStatusColor(IoTHubProxy::ClientStatus clientStatus) {
    switch (clientStatus) {
        case IoTHubProxy::ClientStatus::Connecting: return ORANGE_LED_COLOR;
        case IoTHubProxy::ClientStatus::Connected: return GREEN_LED_COLOR;
        default: return RED_LED_COLOR;
    }
}

// The caption ignores the scene, unlike the colour: Menu reads the same in battle, where its light
// is red.
std::string GuiExtensions::GetStatusDescription(const Models::Player& player) {
    const PlayerStatus status = player.Status();
    if (status == PlayerStatus::Offline) return "Offline";
    switch (player.Availability()) {
        case ClientAvailability::ConnectionProblem: return "Connection problems";
        case ClientAvailability::WatchingVideoAds: return "Watching video ad";
        case ClientAvailability::Background: return "Switched app";
        default: break;
    }
    switch (status) {
        case PlayerStatus::Menu: return "Ready to play";
        case PlayerStatus::WaitingForAutoMatchmaking: return "Looking for a game";
        case PlayerStatus::WatchingReplay: return "Watching replays";
        case PlayerStatus::Ingame:
        case PlayerStatus::MatchSetup: return "Playing a game";
        default: return "Offline";
    }
}

// On the selection and battle screens the light shows for a player who is not in place. In the
// match-making menu it shows for accepted friends whatever their status, and elsewhere it stays
// off.
bool GuiExtensions::GetStatusLedVisibility(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    if (Utils::ExtensionMethods::IsLoggedInUser(player)) return false;
    const bool isAi = Utils::ExtensionMethods::IsAi(player);
    // A computer opponent is where the logged-in player is.
    PlayerStatus status = player->Status();
    // Only the status is replaced; the match and friendship tests below still use the player
    // passed in. With nobody logged in, the computer's own status stays.
    if (isAi)
        if (const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer()) status = loggedIn->Status();
    const Scene scene = Utils::ExecutionFlow::ActiveScene();
    if (IsSelectionScreen(scene))
        return !(status == PlayerStatus::MatchSetup &&
                 Utils::ModelsExtensions::IsPlayingThisMatch(player, ApiProxy::MatchSetup::Id()));
    // While the battle loads, a player still in MatchSetup counts as present; once it has started,
    // that same status turns the light on.
    if (scene == Scene::Battlefield)
        return HasMatchStarted() ? status != PlayerStatus::Ingame
                                 : status != PlayerStatus::MatchSetup && status != PlayerStatus::Ingame;
    if (scene == Scene::MatchMakingMenu) return player->Friendship() == Models::FriendshipStatus::Accepted && !isAi;
    return false;
}

// Null simply means no friend here, whereas GetStatusLedVisibility throws on it. A pending
// request, sent or received, counts only when the caller asks for it.
bool GuiExtensions::IsFriend(const Models::Player* otherPlayer, bool includeUnacceptedRequests) {
    if (otherPlayer == nullptr) return false;
    switch (otherPlayer->Friendship()) {
        case Models::FriendshipStatus::Accepted: return true;
        case Models::FriendshipStatus::InvitationSent:
        case Models::FriendshipStatus::InvitationReceived: return includeUnacceptedRequests;
        default: return false;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
