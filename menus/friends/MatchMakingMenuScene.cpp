/*
 * Drives the scene where the player picks an opponent from friends, Facebook friends, recent
 * matches, pending matches or search results. Selecting a row in one of these lists ends in
 * SelectFriend, which fills the shared details view and shows at most one action button; the
 * button actions then work on the player shown there or on _selectedPendingMatch.
 * InitializeOnAwake wires up panels and lists, and StaticDataReady fills the first lists and
 * subscribes to the static Player events, which Unsubscribe has to undo. Answers that touch the
 * scene check first that it is still alive.
 */
#include "menus/friends/MatchMakingMenuScene.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/ExternalAccountManager.h"
#include "backend/FacebookManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "menus/framework/DeepLink.h"
#include "menus/friends/FriendControl.h"
#include "menus/friends/FriendsListTemplates.h"
#include "menus/friends/FriendsOrdering.h"
#include "menus/friends/PendingMatchControl.h"
#include "menus/friends/RecentMatchControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/match/EndgameOutcome.h"
#include "models/match/EndgameStatus.h"
#include "models/match/MatchInvitation.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/LoadingTrigger.h"
#include "ui/toolkit/WaitingOverlay.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/GuiExtensionsLists.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "ui/toolkit/selection/NamedRadioButton.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/InputField.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::GuiExtensions;
using Battlefield::GUI::Riruva;
using Battlefield::GUI::Controls::EntityMapped::FriendControl;
using Battlefield::GUI::Controls::EntityMapped::PendingMatchControl;
using Battlefield::GUI::Controls::EntityMapped::RecentMatchControl;
using Models::FriendshipStatus;
using Models::MatchInvitationStatus;
using Utils::CallbacksExtensions;
namespace Messages = Models::Proxy::BinaryMessages;

// The children of the lists that stay when a list is filled again.
constexpr const char* kSectionTitle = "SectionTitle";
constexpr const char* kPendingTitles = "Title";

// The search and the social-network page each decide and start under a lock of their list.
std::recursive_mutex& ListLock() {
    // One mutex serves both lists and every instance of the scene. It is recursive, so a callback
    // that runs at once on the same thread and comes back into one of the two functions does not
    // deadlock.
    static std::recursive_mutex lock;
    return lock;
}

bool IsAlive(const auto& ref) { return ref.alive(); }

void Show(const auto& ref, bool shown) {
    if (ref.alive()) ref->gameObject()->SetActive(shown);
}

void ShowObject(const vx::ObjectRef<Engine::SceneObject>& object, bool shown) {
    if (object.alive()) object->SetActive(shown);
}

bool IsActive(const vx::ObjectRef<Engine::SceneObject>& object) { return object.alive() && object->activeSelf(); }

// The logged-in player's friends list and any other friend the device met, once each.
std::vector<std::shared_ptr<Models::Player>> KnownFriends() {
    std::vector<std::shared_ptr<Models::Player>> friends;
    // Ids decide what counts as a duplicate, because the two sources may hold separate objects for
    // one player. The account's own list goes in first, so its object wins: with id 7 in both, the
    // second insert reports false and the later object is dropped. Nulls are dropped as well,
    // which lets the callers dereference the result without a check.
    std::set<std::int32_t> seen;
    const auto add = [&](const std::shared_ptr<Models::Player>& player) {
        if (player && seen.insert(player->Id()).second) friends.push_back(player);
    };
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
        for (const auto& friendPlayer : player->Friends()) add(friendPlayer);
    if (Data::GameData::IsCurrentlyInstanced())
        for (const auto& friendPlayer : Data::GameData::Friends()) add(friendPlayer);
    return friends;
}

std::int32_t LoggedInId() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // Nobody logged in gives 0, so the callers can compare ids without handling a null player.
    return player ? player->Id() : 0;
}

Models::Proxy::InvitationsManager* Invitations() {
    // The manager is looked up anew at each use instead of being kept, since the lobby client or
    // its manager may be gone by then. Callers have to handle null.
    return ApiProxy::LobbyClient::IsCurrentlyInstanced() ? ApiProxy::LobbyClient::Singleton()->InvitationsManagerIfAlive() : nullptr;
}

// Platform-compatible players first, the order among each kept.
std::vector<std::shared_ptr<Models::Player>> CompatibleFirst(std::vector<std::shared_ptr<Models::Player>> players) {
    // A null entry fails the test and lands in the rear part; it is not removed here.
    std::stable_partition(players.begin(), players.end(),
                          [](const auto& player) { return player && Utils::ModelsExtensions::IsPlatformCompatible(player.get()); });
    return players;
}

// The text's length in 16-bit text units, as the search counts it.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how long the UTF-8 sequence is, and a four-byte sequence takes a
        // surrogate pair in UTF-16. A text of one ASCII letter, one two-byte letter and one
        // four-byte emoji is 7 bytes long and counts 1 + 1 + 2 = 4 units. A sequence cut off at
        // the end moves i past the size, which ends the loop.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

std::string Trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    // For two spaces, "bob" and a newline, begin stops at 2 and end at 5, which leaves the 3
    // characters of the name. Text made of blanks alone ends with begin equal to end and gives an
    // empty string.
    return text.substr(begin, end - begin);
}

} // namespace

std::optional<std::int32_t> MatchMakingMenuScene::SelectedMatch() const {
    // The recent panel is asked first, and a group's selection counts only while its panel is the
    // selected one. A row still selected in a panel the player has left is therefore not reported.
    if (_recentMatchesPanel.alive() && _recentMatchesPanel->Selected() && _recentMatchesRadioGroup.alive())
        return _recentMatchesRadioGroup->SelectedId();
    if (_pendingPanel.alive() && _pendingPanel->Selected() && _pendingRadioGroup.alive()) return _pendingRadioGroup->SelectedId();
    return std::nullopt;
}

void MatchMakingMenuScene::InitializeOnAwake() {
    // The handlers registered here capture this reference and test it before they touch the scene,
    // so an event raised after the scene is destroyed does nothing.
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    if (_facebookFriendsPanel.alive())
        _facebookFriendsPanel->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "MatchMakingMenuScene.FacebookPanel", [self](bool selected) {
                if (self.alive()) self->HandleFacebookPanelSelection(selected);
            }, self));
    if (_recentMatchesPanel.alive())
        _recentMatchesPanel->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "MatchMakingMenuScene.RecentPanel", [self](bool selected) {
                // Only the first selection loads the list: the overlay goes after that load.
                if (self.alive() && selected && self->_recentMatchesWaitingOverlay.alive()) self->RefreshRecentList();
            }, self));
    if (_searchPanel.alive())
        _searchPanel->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "MatchMakingMenuScene.SearchPanel", [self](bool selected) {
                if (self.alive()) self->HandleSearchPanelSelection(selected);
            }, self));
    // The three plain player lists share this wiring. An entity that is not a Player, or no entity
    // at all, becomes null in the cast, and SelectFriend then goes back to the placeholder.
    const auto onPlayerList = [self](const vx::ObjectRef<Group>& group) {
        if (!group.alive()) return;
        group->SelectedEntityChanged().Add(vx::Delegate<void(std::shared_ptr<Models::VexlingsEntity>)>::FromCallable(
            "MatchMakingMenuScene.PlayerSelected", [self](std::shared_ptr<Models::VexlingsEntity> entity) {
                if (self.alive()) self->SelectFriend(std::dynamic_pointer_cast<Models::Player>(entity));
            }, self));
    };
    onPlayerList(_friendsRadioGroup);
    onPlayerList(_facebookFriendsRadioGroup);
    onPlayerList(_searchRadioGroup);
    if (_recentMatchesRadioGroup.alive())
        _recentMatchesRadioGroup->SelectedEntityChanged().Add(vx::Delegate<void(std::shared_ptr<Models::VexlingsEntity>)>::FromCallable(
            "MatchMakingMenuScene.RecentSelected", [self](std::shared_ptr<Models::VexlingsEntity> entity) {
                // A recent match is shown through its opponent alone. It is not handed on as a
                // match, so the details offer an invitation or a friendship request and not a
                // resume.
                const auto match = std::dynamic_pointer_cast<Models::RecentMatch>(entity);
                if (self.alive()) self->SelectFriend(match ? match->Opponent() : nullptr);
            }, self));
    if (_pendingRadioGroup.alive())
        _pendingRadioGroup->SelectedEntityChanged().Add(vx::Delegate<void(std::shared_ptr<Models::VexlingsEntity>)>::FromCallable(
            "MatchMakingMenuScene.PendingSelected", [self](std::shared_ptr<Models::VexlingsEntity> entity) {
                if (!self.alive()) return;
                // The pending list mixes two kinds of rows: running matches and players who asked
                // for friendship. The cast tells them apart. A match is passed along with its
                // opponent so that the resume button appears, while a player goes alone and gets
                // the friendship button.
                if (const auto match = std::dynamic_pointer_cast<Models::PendingMatch>(entity)) self->SelectFriend(match->Opponent(), match);
                else self->SelectFriend(std::dynamic_pointer_cast<Models::Player>(entity));
            }, self));
    if (_facebookFriendsLoadingTrigger.alive()) {
        // The delegate is kept in a member because OnDestroy and ReleaseReferences need the same
        // one to take it off the trigger again.
        _loadingHandler = vx::Delegate<void(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>)>::FromCallable(
            "MatchMakingMenuScene.FacebookFriendsLoading", [self](std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>> trigger) {
                if (self.alive()) self->RefreshFacebookFriendsPanel(std::move(trigger));
            }, self);
        _facebookFriendsLoadingTrigger->LoadingTriggered.Add(_loadingHandler);
    }
    _invitationHandler = vx::Delegate<void(std::shared_ptr<Models::MatchInvitation>)>::FromCallable(
        "MatchMakingMenuScene.InvitationUpdated", [self](std::shared_ptr<Models::MatchInvitation> invitation) {
            if (self.alive()) self->HandleInvitationUpdated(std::move(invitation));
        }, self);
    if (auto* invitations = Invitations()) invitations->InvitationUpdated.Add(_invitationHandler);
}

void MatchMakingMenuScene::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    const auto friends = KnownFriends();
    // With an accepted friend known, the scene opens on the friends panel; otherwise, or when that
    // panel is not there, it opens on the Facebook one.
    const bool anyAccepted = std::any_of(friends.begin(), friends.end(),
                                         [](const auto& player) { return player->Friendship() == FriendshipStatus::Accepted; });
    if (anyAccepted && _friendsPanel.alive()) _friendsPanel->SetSelected(true);
    else if (_facebookFriendsPanel.alive()) _facebookFriendsPanel->SetSelected(true);
    if (_playerDetails.alive() && me) _playerDetails->SetRelatedEntity(me);
    RefreshFriendsList();
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    _friendStatusHandler = vx::Delegate<void(PlayerPtr)>::FromCallable("MatchMakingMenuScene.FriendStatusChanged", [self](PlayerPtr player) {
        if (self.alive()) self->HandleFriendStatusChanged(std::move(player));
    }, self);
    _friendshipHandler = vx::Delegate<void(PlayerPtr)>::FromCallable("MatchMakingMenuScene.FriendshipChanged", [self](PlayerPtr player) {
        if (self.alive()) self->HandleFriendshipChanged(std::move(player));
    }, self);
    // These events are static members of Player and outlive the scene, so the handlers have to be
    // removed by Unsubscribe. They are added before the status refresh below is asked for, so that
    // changes raised from then on reach the lists.
    Models::Player::FriendStatusChanged.Add(_friendStatusHandler);
    Models::Player::FriendshipChanged.Add(_friendshipHandler);
    _subscribed = true;
    Data::GameData::Singleton()->RefreshFriendStatus(nullptr, true);
    RefreshPendingSection(CallbacksExtensions::WrapNew(_pendingMatchesLoader.alive() ? _pendingMatchesLoader->AsHandler() : nullptr));
}

void MatchMakingMenuScene::RefreshFriendsList(PlayerPtr select) {
    if (!_friendsRadioGroup.alive()) return;
    // The selection is read before the list is refilled, because the refill may replace the row
    // that carried it.
    const std::optional<std::int32_t> selectedBefore = _friendsRadioGroup->SelectedId();
    FriendsListTemplates::EnsureRegistered();
    auto friends = KnownFriends();
    // A friendship just accepted may be with a player neither list knows yet.
    if (select && std::none_of(friends.begin(), friends.end(), [&](const auto& known) { return known->Id() == select->Id(); }))
        friends.push_back(select);
    GuiExtensions::RefreshList<Models::Player, FriendControl>(_friendsRadioGroup.get(), FriendsOrdering::OrderFriends(std::move(friends)), {}, {},
                                                              FriendsListTemplates::FRIEND_TEMPLATE, kSectionTitle);
    // A player passed in takes precedence over the earlier selection: with row 12 selected and
    // player 30 passed in, 30 is selected afterwards. Without a player, the row selected before is
    // selected again if it can be.
    const std::optional<std::int32_t> reselect = select ? std::optional<std::int32_t>(select->Id()) : selectedBefore;
    if (reselect) _friendsRadioGroup->TrySelectId(reselect);
}

void MatchMakingMenuScene::HandleFriendStatusChanged(PlayerPtr player) {
    if (!player || !_friendsRadioGroup.alive()) return;
    Engine::Debug::Log(vx::Format("Handling status change: {0}, {1}", player->Name().value_or(""), vx::EnumToString(player->Status())));
    Engine::SceneObject* list = _friendsRadioGroup->gameObjectPtr();
    // The section title is a child of the same object as the rows. It is moved to index 0 and the
    // sort then starts at index 1, so the title stays on top; without a title the sort starts at
    // 0.
    const bool hasTitle = list && list->childCount() > 0 && Utils::ExtensionMethods::GetChild(list, kSectionTitle, false, false, false).alive();
    if (hasTitle) Utils::ExtensionMethods::GetChild(list, kSectionTitle, false, false, false)->SetSiblingIndex(0);
    _friendsRadioGroup->SortElements<Models::Player>(
        [](std::vector<PlayerPtr> players) { return FriendsOrdering::OrderFriends(std::move(players)); }, hasTitle ? 1 : 0);
    // The details are shared by the lists, so their light is touched only if they show this very
    // player.
    if (_playerDetails.alive() && DetailsShow(*player)) _playerDetails->UpdateLedColor(player);
}

void MatchMakingMenuScene::HandleFriendshipChanged(PlayerPtr player) {
    if (!player) return;
    if (player->Friendship() == FriendshipStatus::InvitationReceived) {
        // The check for an existing button keeps a repeated event from adding a second row for the
        // same request.
        if (_pendingRadioGroup.alive() && !_pendingRadioGroup->GetButton(player, false)) {
            if (_friendRequestsTitle.alive() && !_friendRequestsTitle->activeSelf()) {
                _friendRequestsTitle->SetActive(true);
                // The title goes to the end before the new row is added, so that the row comes to
                // stand below it.
                _friendRequestsTitle->SetAsLastSibling();
            }
            FriendsListTemplates::EnsureRegistered();
            GuiExtensions::RefreshList<Models::Player, FriendControl>(_pendingRadioGroup.get(), {player}, {}, {},
                                                                      FriendsListTemplates::FRIEND_TEMPLATE, "*");
            Show(_pendingTab, true);
        }
    } else if (player->Friendship() == FriendshipStatus::Accepted) {
        // A player who has become a friend belongs in the friends list, so his rows in the
        // Facebook and pending lists go. The ids or rows of other players are not touched.
        for (const auto& group : {_facebookFriendsRadioGroup, _pendingRadioGroup})
            if (group.alive() && group->GetButton(player, false)) group->RemoveButton(player, false, true);
        const auto friends = KnownFriends();
        const bool requestsLeft = std::any_of(friends.begin(), friends.end(), [](const auto& other) {
            return other->Friendship() == FriendshipStatus::InvitationReceived;
        });
        if (!requestsLeft) {
            ShowObject(_friendRequestsTitle, false);
            Show(_pendingTab, false);
        }
        // The player is passed in because the known lists may not contain him yet. His Friendship
        // is already Accepted here, so OrderFriends keeps him.
        RefreshFriendsList(player);
        if (_friendsPanel.alive()) _friendsPanel->SetSelected(true);
        if (_friendsRadioGroup.alive()) _friendsRadioGroup->TrySelectId(player->Id());
    }
    if (_playerDetails.alive() && DetailsShow(*player)) {
        // SelectFriend hands the details the player they already show, so they are invalidated
        // first to make them map him again.
        _playerDetails->Invalidate();
        // The kept match is passed on only if its opponent is this same object; the resume button
        // then stays. Otherwise the button is chosen afresh from the new friendship, for example
        // an invitation to play in place of a friendship request.
        SelectFriend(player, _selectedPendingMatch && _selectedPendingMatch->Opponent() == player ? _selectedPendingMatch : nullptr);
    }
}

MatchMakingMenuScene::PlayerPtr MatchMakingMenuScene::ShownPlayer() const {
    return _playerDetails.alive() ? _playerDetails->RelatedEntity() : nullptr;
}

bool MatchMakingMenuScene::DetailsShow(const Models::Player& player) const {
    const auto shown = ShownPlayer();
    // Ids are compared and not pointers, because a list, an event and the details may each hold
    // their own object for one player.
    return shown && shown->Id() == player.Id();
}

void MatchMakingMenuScene::SelectFriend(PlayerPtr player, PendingMatchPtr pendingMatch) {
    if (_playerDetails.alive()) {
        // A banner whose art is missing from the data costs the details their banner, not the
        // player his action.
        try {
            if (player) _playerDetails->SetRelatedEntity(player);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        // The details stay mapped to the last player when null comes in and are merely switched
        // off. ShownPlayer can therefore still return that player while nothing is visible.
        _playerDetails->gameObject()->SetActive(player != nullptr);
    }
    ShowObject(_playerDetailsPlaceholder, player == nullptr);
    ShowObject(_selectOpponentLabel, player == nullptr);
    // The three buttons are hidden first, and then at most one set-up function runs and shows its
    // own. Without this step the button of the previous selection would stay next to the new one.
    for (const auto& button : {_inviteToPlayButton, _friendshipRequestButton, _resumeMatchButton}) Show(button, false);
    // The player's own profile is shown in the details, but without an action button.
    if (!player || player->Id() == LoggedInId()) return;
    if (pendingMatch) {
        // ResumeMatch works on this match and not on the player shown, so it is stored together
        // with setting up the button.
        _selectedPendingMatch = pendingMatch;
        SetUpResumeButton(*pendingMatch, *player);
        return;
    }
    // A selection without a match drops the earlier one, which keeps ResumeMatch from acting on a
    // match that belongs to another row.
    _selectedPendingMatch.reset();
    if (GuiExtensions::IsFriend(player.get())) SetUpInviteButton(*player);
    else SetUpFriendshipButton(*player);
}

bool MatchMakingMenuScene::PlatformCheck(Button& button, const Models::Player& player) {
    if (Utils::ModelsExtensions::IsPlatformCompatible(&player)) {
        // The same button is used again for the next player, so the animation that the branch for
        // incompatible devices switches off has to be switched on again here.
        button.AnimateWhenEnabled = true;
        return true;
    }
    button.gameObject()->SetActive(true);
    // The button stays pressable although the action is impossible: Invite and AddToFriends repeat
    // the platform test and answer the press with a hint that explains the reason. The false
    // returned here tells the caller to leave the text alone.
    button.SetInteractable(true);
    button.AnimateWhenEnabled = false;
    button.SetText("Incompatible devices");
    return false;
}

void MatchMakingMenuScene::SetUpResumeButton(const Models::PendingMatch& match, const Models::Player& opponent) {
    if (!_resumeMatchButton.alive()) return;
    auto& button = *_resumeMatchButton;
    const auto set = [&button](const char* text, bool interactable) {
        button.gameObject()->SetActive(true);
        button.SetText(text);
        button.SetInteractable(interactable);
    };
    // The order of the cases decides the text. An expired match reads "Expired" even if it is the
    // player's turn, and the player's own turn comes before the question whether the opponent is
    // there. Joining is left for the case where the match flag or the opponent's presence says
    // that he is playing this match now; one of the two is enough.
    if (match.IsExpired()) set("Expired", false);
    else if (match.IsYourTurn) set("Play your move", true);
    else if (!match.IsOpponentPlaying && !Utils::ModelsExtensions::IsPlayingThisMatch(&opponent, match.Id())) set("Wait for opponent", false);
    else set("Join this game", true);
}

void MatchMakingMenuScene::SetUpInviteButton(const Models::Player& player) {
    if (!_inviteToPlayButton.alive()) return;
    auto& button = *_inviteToPlayButton;
    // The platform goes first, so a friend with both an incompatible device and another version
    // sees the message about the device. The check has already set up the button when it fails.
    if (!PlatformCheck(button, player)) return;
    const auto set = [&button](const char* text, bool interactable) {
        button.gameObject()->SetActive(true);
        button.SetText(text);
        button.SetInteractable(interactable);
    };
    // Unlike an incompatible device, a different version disables the button, so no hint follows a
    // press.
    if (!player.SameInstalledVersion()) {
        set("Different version", false);
        return;
    }
    auto* invitations = Invitations();
    // Without a lobby manager the status counts as None and the button offers an invitation;
    // Invite then returns without sending one, as it needs the manager too.
    switch (invitations ? invitations->GetInvitationStatus(player.Id()) : MatchInvitationStatus::None) {
    case MatchInvitationStatus::FriendReject: set("Invitation declined", false); break;
    case MatchInvitationStatus::SelfAck: set("Waiting for answer", false); break;
    case MatchInvitationStatus::FriendAck: set("Accept invitation", true); break;
    // An invitation that the player turned down himself does not block a new one, so it shares the
    // text of None. One that the friend declined does block the button.
    case MatchInvitationStatus::SelfReject:
    case MatchInvitationStatus::None: set("Invite to play", true); break;
    }
}

void MatchMakingMenuScene::SetUpFriendshipButton(const Models::Player& player) {
    if (!_friendshipRequestButton.alive()) return;
    auto& button = *_friendshipRequestButton;
    if (!PlatformCheck(button, player)) return;
    const auto set = [&button](const char* text, bool interactable) {
        button.gameObject()->SetActive(true);
        button.SetText(text);
        button.SetInteractable(interactable);
    };
    switch (player.Friendship()) {
    case FriendshipStatus::Unknown:
    case FriendshipStatus::NotRequested: set("Ask for friendship", true); break;
    case FriendshipStatus::InvitationSent: set("Waiting for answer", false); break;
    case FriendshipStatus::InvitationReceived: set("Accept friendship", true); break;
    // Accepted shows nothing: the button was hidden by SelectFriend and stays so.
    case FriendshipStatus::Accepted: break;
    }
}

void MatchMakingMenuScene::HandleInvitationUpdated(std::shared_ptr<Models::MatchInvitation> invitation) {
    if (!invitation || !_friendsRadioGroup.alive()) return;
    // A friend without a row in the list gives no button, the cast of null gives null, and the
    // refresh is skipped.
    if (auto* row = dynamic_cast<FriendControl*>(_friendsRadioGroup->GetButton(invitation->FriendId, false))) row->ForceRefresh(false);
    const auto selected = std::dynamic_pointer_cast<Models::Player>(_friendsRadioGroup->SelectedEntity());
    if (selected && selected->Id() == invitation->FriendId) {
        // The first call switches the details and the buttons off, the second switches them on
        // again and asks the invitation status anew, so the button's text follows the update. The
        // row's own selection in the group is not changed by this.
        SelectFriend(nullptr);
        SelectFriend(selected);
    }
}

void MatchMakingMenuScene::RefreshPendingSection(std::shared_ptr<Callbacks<void>> callbacks) {
    if (!_pendingRadioGroup.alive()) return;
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    // The wrapper is built around the caller's callbacks, here the loader's handler, and receives
    // the list's own work as an additional success handler.
    auto fetched = CallbacksExtensions::WrapNew<std::vector<PendingMatchPtr>>(callbacks);
    fetched->AddSuccessWithResultHandler([self](std::vector<PendingMatchPtr> matches) {
        if (!self.alive() || !self->_pendingRadioGroup.alive()) return;
        std::vector<PendingMatchPtr> listed;
        for (const auto& match : matches) {
            if (!match) continue;
            // A match that still owes a reward is settled and not listed, whether it has expired
            // or not. Of three matches, one to be rewarded, one expired and one running, the first
            // goes to AskForRewards, the second is left out and the third is listed.
            if (match->NeedsToBeRewarded) self->AskForRewards(*match);
            else if (!match->IsExpired()) listed.push_back(match);
        }
        FriendsListTemplates::EnsureRegistered();
        Group* list = self->_pendingRadioGroup.get();
        ShowObject(self->_pendingMatchesTitle, !listed.empty());
        if (!listed.empty())
            GuiExtensions::RefreshList<Models::PendingMatch, PendingMatchControl>(list, FriendsOrdering::OrderPendingMatches(listed), {}, {},
                                                                                  FriendsListTemplates::PENDING_MATCH_TEMPLATE, kPendingTitles);
        std::vector<PlayerPtr> requests;
        // Friendship requests come from the known friends and not from this answer, so they are
        // gathered once the matches have arrived.
        for (const auto& player : KnownFriends())
            if (player->Friendship() == FriendshipStatus::InvitationReceived) requests.push_back(player);
        if (!requests.empty()) {
            if (self->_friendRequestsTitle.alive()) {
                self->_friendRequestsTitle->SetActive(true);
                // The matches are in the list by now. Moving this title to the end and adding the
                // requests after it makes them a second section below the matches.
                self->_friendRequestsTitle->SetAsLastSibling();
            }
            GuiExtensions::RefreshList<Models::Player, FriendControl>(list, requests, {}, {}, FriendsListTemplates::FRIEND_TEMPLATE, "*");
        } else {
            ShowObject(self->_friendRequestsTitle, false);
        }
        // The titles stand for their sections: each was switched on or off above according to its
        // contents, so one active title is enough to show the tab.
        const bool content = IsActive(self->_pendingMatchesTitle) || IsActive(self->_friendRequestsTitle);
        Show(self->_pendingTab, content);
        if (content) list->gameObject()->SetActive(true);
        const bool wantsThePlayer = std::any_of(listed.begin(), listed.end(),
                                                [](const auto& match) { return match->IsYourTurn || match->IsOpponentPlaying; });
        // The scene jumps to the pending panel by itself when a request waits, when it is the
        // player's turn or when the opponent is playing. A deep link has its own target section,
        // and this late answer must not pull the player away from it.
        if (!self->HasAssociatedDeepLink() && (IsActive(self->_friendRequestsTitle) || wantsThePlayer) && self->_pendingPanel.alive())
            self->_pendingPanel->SetSelected(true);
    });
    Data::GameData::Singleton()->PendingMatches().Get(true, fetched);
}

void MatchMakingMenuScene::AskForRewards(const Models::PendingMatch& match) {
    Models::EndgameStatus status;
    status.MatchId = match.Id();
    status.TotalDamageInflicted = 0.0;
    status.WinningPlayerId = LoggedInId();
    auto answered = std::make_shared<Callbacks<Models::EndgameOutcome>>();
    // The handler captures nothing of the scene, so the rewards are handed out even if the player
    // has left it before the answer arrives.
    answered->AddSuccessWithResultHandler([](Models::EndgameOutcome outcome) {
        for (auto& reward : outcome.Rewards) {
            // The reward is passed by pointer and then delivered from the same object, so a change
            // made while it is consumed is carried into the delivery.
            ApiProxy::AuthenticationManager::ConsumeReward(&reward);
            Menu::RewardManager::DeliverToReceivers(reward);
        }
    });
    Utils::ExtensionMethods::CallAsync<Models::EndgameOutcome>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::MatchEnd(), status), answered);
}

void MatchMakingMenuScene::ShowIncompatibilityHint(const Models::Player& player) {
    const auto client = ApiProxy::AuthenticationManager::ClientType();
    // When both sides can run the 64-bit Android client, the platform itself does not explain the
    // incompatibility, so a separate hint is shown that names just the other player. In the
    // remaining cases the hint also names this device's client.
    if (Models::Extensions::ExtensionMethods::SupportsAndroid64(client) &&
        Models::Extensions::ExtensionMethods::SupportsAndroid64(player.AvailableClients)) {
        if (_incompatibleBugHint.alive()) Riruva::Show(_incompatibleBugHint.get(), {player.Name().value_or("")});
        return;
    }
    std::string clientName(vx::EnumToString(client));
    // Enum names carry underscores where the text needs spaces: A_B becomes "A B".
    std::replace(clientName.begin(), clientName.end(), '_', ' ');
    if (_incompatiblePlatformHint.alive())
        Riruva::Show(_incompatiblePlatformHint.get(), {player.Name().value_or(""), player.HeShe(), clientName});
}

void MatchMakingMenuScene::Invite(Button* caller) {
    const auto player = ShownPlayer();
    // With nobody shown, or the player himself, there is no one to invite, and the button is
    // switched off.
    if (!player || player->Id() == LoggedInId()) {
        if (_inviteToPlayButton.alive()) _inviteToPlayButton->SetInteractable(false);
        return;
    }
    // The button stays enabled for incompatible devices, so this press is the way to the
    // explanation.
    if (!Utils::ModelsExtensions::IsPlatformCompatible(player.get())) {
        ShowIncompatibilityHint(*player);
        return;
    }
    auto* invitations = Invitations();
    if (!invitations) return;
    auto handler = CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    handler->AddSuccessHandler([self] {
        if (!self.alive() || !self->_inviteToPlayButton.alive()) return;
        self->_inviteToPlayButton->SetText("Invited");
        self->_inviteToPlayButton->SetInteractable(false);
    });
    // The invitation uses the game mode stored in the preferences, and Battle as long as none is
    // stored.
    const auto mode = Utils::Prefs::Get(Utils::PrefEnum::Friends_LastGameMode, Models::MatchType::Battle);
    try {
        invitations->Invite(player, mode, handler);
    } catch (const std::exception& refused) {
        // The refusal already reached the button through its handler.
        Engine::Debug::Log(std::string("The invitation was refused: ") + refused.what());
    }
}

void MatchMakingMenuScene::AddToFriends(Button* caller) {
    const auto player = ShownPlayer();
    if (!player || player->Id() == LoggedInId()) return;
    // As in Invite, the button can be pressed for an incompatible player, and the hint takes the
    // place of the request.
    if (!Utils::ModelsExtensions::IsPlatformCompatible(player.get())) {
        ShowIncompatibilityHint(*player);
        return;
    }
    auto answered = CallbacksExtensions::WrapNew<PlayerPtr>(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<Button> pressed(caller);
    answered->AddSuccessWithResultHandler([pressed](PlayerPtr updated) {
        // If the answer says that the two are friends already, there is nothing left to wait for,
        // and the button must not read "Invitation sent".
        if (updated && updated->Friendship() == FriendshipStatus::Accepted) return;
        if (!pressed.alive()) return;
        pressed->SetInteractable(false);
        pressed->SetText("Invitation sent");
    });
    Utils::ExtensionMethods::CallAsync<PlayerPtr>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::AddFriend(), player->Id()), answered);
}

void MatchMakingMenuScene::ResumeMatch(Button* caller) {
    if (!_selectedPendingMatch) return;
    // This copy of the shared pointer keeps the match alive and unchanged for the rest of the
    // function, even if one of the calls below leads to another selection and resets the member.
    const auto match = _selectedPendingMatch;
    // The button's text was set when the row was selected, and the match may have run out since,
    // so the expiry is checked again at the press.
    if (match->IsExpired()) {
        Riruva::ShowError("I'm sorry, this match is already expired");
        if (_resumeMatchButton.alive()) _resumeMatchButton->SetInteractable(false);
        return;
    }
    // Switched off at once, so that a second press cannot resume the match twice. The failure
    // handler below switches it on again; the success path has no such step here.
    if (caller) caller->SetInteractable(false);
    auto handler = CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<Button> pressed(caller);
    handler->AddFailureHandler([pressed](std::string, std::exception_ptr) {
        if (pressed.alive()) pressed->SetInteractable(true);
    });
    // The message carries the opponent's id, or 0 for a match without one, beside both the match's
    // own id and its starting match id.
    auto message = std::make_shared<Messages::MatchCreationMessage>(Messages::BinaryMessageType::MatchResumed, match->Id(),
                                                                    match->Opponent() ? match->Opponent()->Id() : 0, match->StartingMatchId());
    ApiProxy::MatchSetup::ResumeMatch(message, handler);
}

void MatchMakingMenuScene::FacebookConnect(Button* caller) {
    auto handler = CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    handler->AddSuccessHandler([self] {
        if (!self.alive() || !self->_facebookFriendsPanel.alive()) return;
        // Deselecting and selecting again makes the panel report a change, so
        // HandleFacebookPanelSelection runs once more and finds the account linked. Selecting a
        // panel that is selected already might report nothing.
        self->_facebookFriendsPanel->SetSelected(false);
        self->_facebookFriendsPanel->SetSelected(true);
        ::Ostrel::PopupManager::Singleton()->ShowPopup("Your account is now connected with Facebook", "Link successful");
    });
    ApiProxy::ExternalAccountManager::BindAccount(handler, Models::ExternalAccountProvider::Facebook);
}

void MatchMakingMenuScene::FacebookInvite(Button* caller) {
    ApiProxy::FacebookManager::Singleton()->ShowInviteFriendsGump(CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr));
}

void MatchMakingMenuScene::HandleFacebookPanelSelection(bool selected) {
    Show(_inviteFacebookFriendsButton, selected);
    if (!selected) return;
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The login is tested as a flag, since an account can be linked to several providers at once.
    // Without the Facebook flag the panel gives way to the one that offers the connection.
    if (!me || !vx::HasFlag(me->ExternalLogins, Models::ExternalAccountProvider::Facebook)) {
        if (_connectToFacebookPanel.alive()) _connectToFacebookPanel->SetSelected(true);
        return;
    }
    // With an access token at hand the loading trigger can stay visible, and it asks for the pages
    // itself.
    if (ApiProxy::FacebookManager::CurrentAccessToken()) return;
    // The list asks for no page before the social network's own log-in is done; its failure leaves
    // the section without one.
    Show(_facebookFriendsLoadingTrigger, false);
    auto loggedIn = std::make_shared<Callbacks<void>>();
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    loggedIn->AddSuccessHandler([self] {
        if (self.alive()) Show(self->_facebookFriendsLoadingTrigger, true);
    });
    loggedIn->AddFailureHandler([](std::string message, std::exception_ptr) {
        Engine::Debug::LogWarning("The social network's log-in failed: " + message);
    });
    ApiProxy::FacebookManager::Singleton()->EnsureIsLoggedIn(loggedIn);
}

void MatchMakingMenuScene::RefreshFacebookFriendsPanel(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>> trigger) {
    if (!ApiProxy::AuthenticationManager::IsCurrentlyInstanced() || !ApiProxy::AuthenticationManager::IsLoggedIn()) return;
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!me || !vx::HasFlag(me->ExternalLogins, Models::ExternalAccountProvider::Facebook)) return;
    std::lock_guard lock(ListLock());
    auto* facebook = ApiProxy::FacebookManager::Singleton();
    // AllFacebookFriendsRetrieved belongs to the shared manager and can be set already when this
    // scene opens, while the other flag belongs to this scene. Testing both lets a new scene make
    // its first query and stops it after the last page.
    if ((_alreadyQueriedForFacebookFriends && facebook->AllFacebookFriendsRetrieved) || !_facebookFriendsRadioGroup.alive()) return;
    // The trigger is started after the early returns, so that it is not left in its loading state
    // by a call that asks for nothing.
    CallbacksExtensions::Start(trigger);
    auto page = std::make_shared<Callbacks<std::vector<PlayerPtr>>>();
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    page->AddSuccessWithResultHandler([self, trigger](std::vector<PlayerPtr> players) {
        if (!self.alive() || !self->_facebookFriendsRadioGroup.alive()) return;
        // A player in this answer is a separate object and may carry an older friendship than the
        // known friends do. Both are consulted, so someone who is a friend by either is not
        // offered here again.
        std::set<std::int32_t> accepted;
        for (const auto& known : KnownFriends())
            if (known->Friendship() == FriendshipStatus::Accepted) accepted.insert(known->Id());
        std::erase_if(players, [&accepted](const PlayerPtr& player) {
            return !player || player->Friendship() == FriendshipStatus::Accepted || accepted.contains(player->Id());
        });
        FriendsListTemplates::EnsureRegistered();
        Group* list = self->_facebookFriendsRadioGroup.get();
        GuiExtensions::RefreshList<Models::Player, FriendControl>(list, CompatibleFirst(std::move(players)), {}, {},
                                                                  FriendsListTemplates::FACEBOOK_FRIEND_TEMPLATE, "*");
        if (self->_facebookFriendsLoadingTrigger.alive()) {
            Engine::SceneObject* row = self->_facebookFriendsLoadingTrigger->gameObjectPtr();
            // The trigger is itself a row of the list. After the last page it is destroyed and its
            // reference cleared; before that it moves back to the end, below the new rows, so that
            // reaching it can load the next page.
            if (ApiProxy::FacebookManager::Singleton()->AllFacebookFriendsRetrieved) {
                Engine::Destroy(row);
                self->_facebookFriendsLoadingTrigger = {};
            } else {
                row->SetAsLastSibling();
                list->gameObject()->SetActive(true);
            }
        }
        // Success is reported last, when the new rows stand and the trigger has found its place.
        CallbacksExtensions::Succeed(trigger);
    });
    page->AddFailureHandler([trigger](std::string message, std::exception_ptr error) { CallbacksExtensions::Fail(trigger, message, error); });
    // The second argument is true for the scene's first query and false for the later ones, so the
    // flag must be set after this call and not before it.
    facebook->QueryForFacebookFriends(page, !_alreadyQueriedForFacebookFriends);
    _alreadyQueriedForFacebookFriends = true;
}

void MatchMakingMenuScene::RefreshRecentList() {
    if (!_recentMatchesRadioGroup.alive()) return;
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    // The overlay follows the request while it exists, and its presence also marks the list as not
    // loaded yet.
    auto fetched = CallbacksExtensions::WrapNew<std::vector<std::shared_ptr<Models::RecentMatch>>>(
        _recentMatchesWaitingOverlay.alive() ? _recentMatchesWaitingOverlay->AsHandler() : nullptr);
    fetched->AddSuccessWithResultHandler([self](std::vector<std::shared_ptr<Models::RecentMatch>> matches) {
        if (!self.alive() || !self->_recentMatchesRadioGroup.alive()) return;
        FriendsListTemplates::EnsureRegistered();
        GuiExtensions::RefreshList<Models::RecentMatch, RecentMatchControl>(self->_recentMatchesRadioGroup.get(), matches, {}, {},
                                                                            FriendsListTemplates::RECENT_MATCH_TEMPLATE, kSectionTitle);
        if (self->_recentMatchesWaitingOverlay.alive()) Engine::Destroy(self->_recentMatchesWaitingOverlay->gameObjectPtr());
        // Clearing the reference is what keeps later selections of the panel from loading again,
        // as the handler in InitializeOnAwake tests it. A failed request does not come here, so
        // the next selection tries once more.
        self->_recentMatchesWaitingOverlay = {};
    });
    // The request goes out after the handler is attached, so that an answer given at once, such as
    // one from a cache, still finds it.
    Data::GameData::Singleton()->RecentMatches().Get(true, fetched);
}

void MatchMakingMenuScene::RefreshSearchPanel() {
    std::lock_guard lock(ListLock());
    if (!_searchRadioGroup.alive() || !_searchInput.alive()) return;
    const std::string text = Trimmed(_searchInput->text());
    // The trimmed text is written back without a notification, because a change event here could
    // start the search again from inside itself.
    _searchInput->SetTextWithoutNotify(text);
    // Length is measured after trimming and in 16-bit units, so blanks do not help to reach the
    // minimum and one four-byte emoji counts as two.
    const std::size_t length = Utf16Length(text);
    if (length == 0) {
        _searchRadioGroup->ShowPlaceholder("Type in part of the Nickname\n(or Facebook name)\nof the player\nyou are looking for");
        return;
    }
    if (length < MIN_SEARCH_LENGTH) {
        _searchRadioGroup->ShowPlaceholder("Please insert a longer keyword");
        return;
    }
    auto found = CallbacksExtensions::WrapNew<std::vector<PlayerPtr>>(_searchWaitingOverlay.alive() ? _searchWaitingOverlay->AsHandler()
                                                                                                    : nullptr);
    vx::ObjectRef<MatchMakingMenuScene> self(this);
    found->AddSuccessWithResultHandler([self, text](std::vector<PlayerPtr> players) {
        if (!self.alive() || !self->_searchRadioGroup.alive()) return;
        FriendsListTemplates::EnsureRegistered();
        // CompatibleFirst gets a copy here, since players is still needed below for its size and
        // its first entry.
        GuiExtensions::RefreshList<Models::Player, FriendControl>(self->_searchRadioGroup.get(), CompatibleFirst(players), {}, {},
                                                                  FriendsListTemplates::FRIEND_TEMPLATE, kSectionTitle);
        Show(self->_searchWaitingOverlay, false);
        // An empty answer puts the searched text into the placeholder, and a single hit is
        // selected right away, which opens its details. With two or more the choice is left to the
        // player.
        if (players.empty()) self->_searchRadioGroup->ShowPlaceholder(vx::Format("No results found for '{0}'", text));
        else if (players.size() == 1) self->_searchRadioGroup->TrySelectId(players.front()->Id());
    });
    // The overlay goes on before the request is sent. The other way round, an answer that comes at
    // once would hide it first and it would then stay on top of the results.
    Show(_searchWaitingOverlay, true);
    Utils::ExtensionMethods::CallAsync<std::vector<PlayerPtr>>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::SearchPlayers(), text), found);
}

void MatchMakingMenuScene::HandleSearchPanelSelection(bool selected) {
    if (_magnifierIcon.alive()) {
        Engine::Color color = _magnifierIcon->color();
        // The color's components run from 0 to 1, so these byte values are divided by 255: about
        // 0.78 for the selected panel and 0.25 otherwise.
        color.a = (selected ? 200.0f : 63.0f) / 255.0f;
        _magnifierIcon->SetColor(color);
    }
    if (selected) {
        if (_searchRadioGroup.alive()) {
            // Opening the panel starts with an empty list: earlier results go, the title stays,
            // and the list object remains switched off until there is something to show.
            GuiExtensions::RemoveAllChildren(_searchRadioGroup.get(), {kSectionTitle});
            _searchRadioGroup->gameObject()->SetActive(false);
        }
    } else if (_searchInput.alive()) {
        // Cleared without a notification, so that leaving the panel does not set off a search for
        // an empty text.
        _searchInput->SetTextWithoutNotify("");
    }
}

void MatchMakingMenuScene::ProcessDeepLink(DeepLink& deepLink) {
    // The target panel stands at index 1, so a link with fewer than two sections names none and is
    // ignored.
    if (deepLink.SectionCount() < 2) return;
    Sections section;
    try {
        section = deepLink.GetSection<Sections>(1);
    } catch (const std::exception&) {
        // A section name that the enum does not know ends in an exception; the scene then keeps
        // the panel it has.
        return;
    }
    vx::ObjectRef<Group> group;
    switch (section) {
    case Sections::Friends: if (_friendsPanel.alive()) _friendsPanel->SetSelected(true); group = _friendsRadioGroup; break;
    case Sections::Facebook:
        if (_facebookFriendsPanel.alive()) _facebookFriendsPanel->SetSelected(true);
        group = _facebookFriendsRadioGroup;
        break;
    case Sections::Recent: if (_recentMatchesPanel.alive()) _recentMatchesPanel->SetSelected(true); group = _recentMatchesRadioGroup; break;
    case Sections::Pending: if (_pendingPanel.alive()) _pendingPanel->SetSelected(true); group = _pendingRadioGroup; break;
    case Sections::Search:
        // The name is taken from index 2 and is empty if the link has none, in which case the
        // search shows its typing hint. RefreshSearchPanel trims off the added line break before
        // it searches.
        if (_searchInput.alive()) _searchInput->SetTextWithoutNotify(deepLink.GetName(2).value_or("") + "\n");
        RefreshSearchPanel();
        // The answer comes after the panel's selection has cleared the list, and fills it.
        if (_searchPanel.alive()) _searchPanel->SetSelected(true);
        group = _searchRadioGroup;
        break;
    }
    // The group stays empty if the section's list object is not there, and then nothing is
    // selected.
    if (group.alive()) group->SafeSelectById(deepLink.EntityId(), nullptr);
}

void MatchMakingMenuScene::Unsubscribe() {
    // OnDestroy and ReleaseReferences both come here, and StaticDataReady may not have run at all.
    // The flag makes the removal happen once, and only after a subscription.
    if (!_subscribed) return;
    Models::Player::FriendStatusChanged.Remove(_friendStatusHandler);
    Models::Player::FriendshipChanged.Remove(_friendshipHandler);
    _subscribed = false;
}

void MatchMakingMenuScene::OnDestroy() {
    Unsubscribe();
    if (_invitationHandler)
        if (auto* invitations = Invitations()) invitations->InvitationUpdated.Remove(_invitationHandler);
    if (_loadingHandler && _facebookFriendsLoadingTrigger.alive()) _facebookFriendsLoadingTrigger->LoadingTriggered.Remove(_loadingHandler);
    BaseMenuScene::OnDestroy();
}

void MatchMakingMenuScene::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    // This has to run before the handlers are cleared below, because removing a handler from an
    // event needs the very one that was added.
    Unsubscribe();
    _friendStatusHandler = {};
    _friendshipHandler = {};
    _invitationHandler = {};
    if (_loadingHandler && _facebookFriendsLoadingTrigger.alive()) _facebookFriendsLoadingTrigger->LoadingTriggered.Remove(_loadingHandler);
    _loadingHandler = {};
    // Lets go of the match, which the scene would otherwise keep alive through its shared pointer.
    _selectedPendingMatch.reset();
}

} // namespace Vexlings::Game::Menu
