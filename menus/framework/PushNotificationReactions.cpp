/*
 * Builds the table that pairs push notification types with the functions that react to them and
 * hands it to PushNotificationsReceiver. Reactions that need data from the notification first cast
 * it to its concrete type. Those that show a screen go through Open and finish in a continuation
 * run once the screen is there, so they capture copies of ids and names, not the notification. The
 * outcome travels through the callbacks: a reaction either reports start and end itself or passes
 * the handler on to the popup, the lobby or the match set-up that does the work.
 */
#include "menus/framework/PushNotificationReactions.h"

#include "backend/PushNotificationsReceiver.h"
#include "data/GameData.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/messages/InvitationMessage.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"
#include "menus/mainmenu/MainMenuScene.h"
#include "models/notifications/FriendRequestAcceptedNotification.h"
#include "models/notifications/FriendRequestReceivedNotification.h"
#include "models/notifications/ExpiringPendingMatchNotification.h"
#include "models/notifications/GameInvitationNotification.h"
#include "models/notifications/MatchInvitationNotification.h"
#include "models/notifications/MatchResumedNotification.h"
#include "models/notifications/PushNotification.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/IslandSections.h"
#include "runtime/MatchMakingMenuSections.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/platform/AppstoreHandler.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"

#include <memory>
#include <string>
#include <utility>

namespace Vexlings::Game::Menu {

namespace {

using ApiProxy::PushNotificationsReceiver;
using Models::PushNotification;
using Models::PushNotificationType;
using Utils::CallbacksExtensions;
using Utils::Scene;
using Handler = PushNotificationsReceiver::Handler;
using ::Ostrel::MessageBoxAction;
using ::Ostrel::MessageBoxIcon;

// Gives the notification as its concrete type T. The pointer form of dynamic_cast yields null on a
// mismatch, so the exception can name both the wanted type and the notification received. The
// result refers to the caller's object and must not be kept beyond its life.
template <class T>
const T& Cast(const PushNotification& notification) {
    if (const auto* typed = dynamic_cast<const T*>(&notification)) return *typed;
    throw vx::InvalidCastException(
        vx::Format("Cannot convert to {0} this notification ({1})", vx::ShortTypeName(typeid(T)), notification.ToString()));
}

// Opens the link and runs `afterLoad` once its screen is open. A link this build or this player
// cannot open throws instead, which fails the tap's handler, so the main menu never waits on a
// screen that will not come.
void Open(const DeepLink& link, std::function<void()> afterLoad) {
    // The registration test applies to links in Scene mode only; links of other modes go straight
    // to the level check.
    if (link.Mode() == DeepLink::DeepLinkMode::Scene && !Engine::SceneManager::IsSceneRegistered(Utils::ToString(link.Scene())))
        throw vx::NotSupportedException(vx::Format("{0} is not available in this build", link.Scene()));
    if (!link.IsAvailableAtCurrentLevel())
        throw vx::InvalidOperationException("I'm sorry, you cannot access this section until you increase your level!");
    // The link is copied into shared ownership, because callers pass temporaries that are gone
    // once this call returns.
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>(link), std::move(afterLoad));
}

// A reaction whose handling ends when the screen is open: it is started first.
void OpenAndComplete(const DeepLink& link, const Handler& callbacks) {
    // Starting first keeps the order right even if the screen opens before Open returns: the
    // success must not come ahead of its start.
    CallbacksExtensions::Start(callbacks);
    Open(link, [callbacks] { CallbacksExtensions::Succeed(callbacks); });
}

// Opens the main menu at the given island section, then accepts the match invitation from there.
// The lobby connection is tested only once the screen is open, so an offline player still gets the
// screen while the tap is reported as failed.
void MatchInvitation(const PushNotification& notification, const Handler& callbacks, IslandSections section) {
    const auto& invitation = Cast<Models::MatchInvitationNotification>(notification);
    // Copied out now, because the lambda runs once the menu is open and must not rely on the
    // notification still existing then.
    const std::int32_t deviceId = invitation.DeviceId;
    const Models::MatchmakingType type = invitation.MatchmakingType;
    CallbacksExtensions::Start(callbacks);
    Open(DeepLink::Compose(Scene::MainMenu, section), [callbacks, deviceId, type] {
        if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) {
            CallbacksExtensions::Fail(callbacks, "The match invitation cannot be accepted while offline",
                                      std::make_exception_ptr(vx::InvalidOperationException("No lobby connection")));
            // Falling through would use the lobby without an instance and report a success after
            // the failure.
            return;
        }
        // The accept holds the handler for as long as it runs; the success here balances the start
        // of the opening, so the tap is handled once the accept is.
        ApiProxy::LobbyClient::Singleton()->Matchmaking().AcceptRandomMatchInvitation(deviceId, type, callbacks);
        CallbacksExtensions::Succeed(callbacks);
    });
}

// Works in two stages: the friend is fetched first, since the popup needs a name, and the pending
// section is opened from the fetch's success handler. The tap is started once, up front, and then
// ends with the popup shown, with a failed fetch or with a screen that could not be opened.
void FriendRequestReceived(const PushNotification& notification, const Handler& callbacks) {
    const std::int32_t friendId = Cast<Models::FriendRequestReceivedNotification>(notification).FriendId;
    CallbacksExtensions::Start(callbacks);
    auto fetched = std::make_shared<Battlefield::GUI::Callbacks<std::shared_ptr<Models::Player>>>();
    fetched->AddSuccessWithResultHandler([callbacks, friendId](std::shared_ptr<Models::Player> friendPlayer) {
        // A missing player, or one without a name, gives an empty string, so the screen and the
        // popup still come.
        const std::string name = friendPlayer ? friendPlayer->Name().value_or("") : std::string();
        // This runs from the fetch's callback, where an exception from Open (scene not registered,
        // level too low) may no longer pass through the receiver's call to this reaction. Turning
        // it into a failure gives the start above its end.
        try {
            Open(DeepLink::Compose(Scene::MatchMakingMenu, MatchMakingMenuSections::Pending, friendId),
                 [callbacks, name] {
                     ::Ostrel::PopupManager::Singleton()->ShowPopup(vx::Format("{0} has sent you a friend request", name),
                                                                    "Friend request", MessageBoxIcon::None);
                     CallbacksExtensions::Succeed(callbacks);
                 });
        } catch (...) {
            CallbacksExtensions::Fail(callbacks, vx::ExceptionMessage(std::current_exception()), std::current_exception());
        }
    });
    // Passes a failed fetch on to the tap's handler, which would otherwise stay started without an
    // end.
    fetched->AddFailureHandler([callbacks](std::string message, std::exception_ptr error) {
        CallbacksExtensions::Fail(callbacks, message, error);
    });
    // Requested last, when both handlers are attached, so that even an immediate answer finds
    // them.
    Data::GameData::GetFriend(friendId, fetched);
}

// Opens the friends section at the new friend and announces the friendship there. The box's
// listener ignores which action it gets, so any answer leads to the check for invitation rewards.
void FriendRequestAccepted(const PushNotification& notification, const Handler& callbacks) {
    const auto& accepted = Cast<Models::FriendRequestAcceptedNotification>(notification);
    const std::int32_t friendId = accepted.FriendId;
    const std::string sender = accepted.SenderName;
    // The box holds the handler until it is answered.
    Open(DeepLink::Compose(Scene::MatchMakingMenu, MatchMakingMenuSections::Friends, friendId),
         [callbacks, friendId, sender] {
             // The player may be absent from the game data. If present, the object is marked as an
             // accepted friend here, to agree with what the notification says.
             const auto cached = Data::GameData::GetOpponent(friendId);
             if (cached) cached->SetFriendship(Models::FriendshipStatus::Accepted);
             // The player's own name wins over the one in the notification. With no cached player,
             // or one without a name, and a SenderName of "Ana", the box reads "You and Ana are
             // now friends".
             const std::string name = cached && cached->Name() ? *cached->Name() : sender;
             ::Ostrel::PopupManager::Singleton()->ShowPopup(
                 vx::Format("You and {0} are now friends", name), "New friendship",
                 [](MessageBoxAction) { MainMenuScene::CheckForInvitationRewards(nullptr); }, MessageBoxIcon::None,
                 std::nullopt, callbacks);
         });
}

// Turns the notification into a lobby message and leaves the rest, including the tap's handler, to
// the invitations manager.
void GameInvitation(const PushNotification& notification, const Handler& callbacks) {
    const auto& invitation = Cast<Models::GameInvitationNotification>(notification);
    auto* lobby = ApiProxy::LobbyClient::IsCurrentlyInstanced() ? ApiProxy::LobbyClient::Singleton() : nullptr;
    auto* invitations = lobby ? lobby->InvitationsManagerIfAlive() : nullptr;
    // A missing lobby and a missing manager both end up as null above, so one test covers both
    // cases.
    if (!invitations) throw vx::InvalidOperationException("The friend's invitation cannot be read while offline");
    invitations->HandleInvitationReceived(std::make_shared<Models::Proxy::BinaryMessages::InvitationMessage>(invitation), callbacks);
}

// Rebuilds the match creation message from the notification's fields and resumes the match behind
// a loading screen. ResumeMatch takes a single handler, so the wrapper carries both the tap's
// callbacks and the loading screen, which may be null and is then left out.
void MatchResumed(const PushNotification& notification, const Handler& callbacks) {
    const auto& resumed = Cast<Models::MatchResumedNotification>(notification);
    auto loading = ::Ostrel::PopupManager::Singleton()->ShowLoadingScreen("Resuming match...", true, true, true);
    auto linked = CallbacksExtensions::WrapNew(callbacks);
    if (loading) linked->LinkAdditionalHandler(loading);
    ApiProxy::MatchSetup::ResumeMatch(std::make_shared<Models::Proxy::BinaryMessages::MatchCreationMessage>(
                                          Models::Proxy::BinaryMessages::BinaryMessageType::MatchResumed, resumed.MatchId,
                                          resumed.OpponentId, resumed.FirstMatchOfTheStreak),
                                      linked);
}

void NewVersionAvailable(const PushNotification&, const Handler& callbacks) {
    // Set before the box is shown, so the block is already in place while the player reads it.
    // Nothing in this reaction lifts it, as the answer ends in quitting.
    BaseMenuScene::BlockSceneLoading = true;
    ::Ostrel::PopupManager::Singleton()->ShowPopup(
        "Hey, it looks like <color=highlight>a new version of the game is out</color>!<small>In order to enjoy all new "
        "features and avoid issues, we're going to update it.</small>",
        "New version available",
        [](MessageBoxAction) {
            // The action is not looked at: any answer leads to the store. Quitting comes last
            // because the two steps before it need the application running.
            Utils::AppstoreHandler::Singleton()->OpenAppInStore();
            ::Ostrel::PopupManager::Destroy();
            Utils::ExecutionFlow::QuitApplication(1);
        },
        MessageBoxIcon::NewClientVersionAvailable, std::string("Update required"), callbacks);
}

// Builds a fresh table on each call. A notification type without an entry here gets no reaction
// from the menus.
PushNotificationsReceiver::TypeMapping Reactions() {
    PushNotificationsReceiver::TypeMapping reactions;
    reactions[PushNotificationType::GameInvitation] = &GameInvitation;
    reactions[PushNotificationType::MatchResumed] = &MatchResumed;
    reactions[PushNotificationType::FriendRequestReceived] = &FriendRequestReceived;
    reactions[PushNotificationType::FriendRequestAccepted] = &FriendRequestAccepted;
    // Random and ranked invitations share one function and differ only in the island section,
    // which the lambdas supply because the table's signature has no room for it.
    reactions[PushNotificationType::RandomMatchInvitation] = [](const PushNotification& notification, Handler callbacks) {
        MatchInvitation(notification, callbacks, IslandSections::Random);
    };
    reactions[PushNotificationType::RankedMatchInvitation] = [](const PushNotification& notification, Handler callbacks) {
        MatchInvitation(notification, callbacks, IslandSections::Ranked);
    };
    reactions[PushNotificationType::BazaarFortressRetired] = [](const PushNotification&, Handler callbacks) {
        OpenAndComplete(DeepLink(std::string("WorkshopSelection/OnSale")), callbacks);
    };
    reactions[PushNotificationType::NewVersionAvailable] = &NewVersionAvailable;
    // The match id becomes the last part of the link, so the pending section receives the match
    // that is about to expire.
    reactions[PushNotificationType::ExpiringPendingMatch] = [](const PushNotification& notification, Handler callbacks) {
        const std::int32_t matchId = Cast<Models::ExpiringPendingMatchNotification>(notification).MatchId;
        OpenAndComplete(DeepLink::Compose(Scene::MatchMakingMenu, MatchMakingMenuSections::Pending, matchId), callbacks);
    };
    reactions[PushNotificationType::ExpiringMission] = [](const PushNotification&, Handler callbacks) {
        OpenAndComplete(DeepLink(std::string("RecapMenu/Missions")), callbacks);
    };
    // One lambda serves both the start and the end of a season, since either opens the ranked
    // scene.
    const auto ranked = [](const PushNotification&, Handler callbacks) { OpenAndComplete(DeepLink::Compose(Scene::Ranked), callbacks); };
    reactions[PushNotificationType::Ranked_SeasonStarted] = ranked;
    reactions[PushNotificationType::Ranked_SeasonEnded] = ranked;
    return reactions;
}

} // namespace

void PushNotificationReactions::Register() { PushNotificationsReceiver::AddReactions(Reactions()); }

} // namespace Vexlings::Game::Menu
