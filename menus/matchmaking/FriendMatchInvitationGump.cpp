/*
 * Runs the dialog in which a player invites a friend to a match or answers the friend's
 * invitation. Show fetches the player if needed, opens the popup and calls Initialize, which binds
 * the friend, subscribes to the lobby's invitation updates and replays the current record through
 * the same handler. Updates and button presses move the dialog between states with SetStatus, and
 * Redraw derives texts and buttons from the state. Confirm and Decline answer through the lobby's
 * invitations manager. OnDisable forgets the friend and unsubscribes, so answers arriving later
 * find nothing to act on.
 */
#include "menus/matchmaking/FriendMatchInvitationGump.h"

#include "data/GameData.h"
#include "backend/AuthenticationManager.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "menus/friends/FriendControl.h"
#include "menus/matchmaking/FriendMatchInvitationGumpTemplate.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/player/PlayerFull.h"
#include "models/match/MatchInvitation.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/MenuHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::ModalPopup;
using Battlefield::GUI::VexlingsButton;
using Models::MatchInvitationStatus;
using Models::MatchType;
using Status = FriendMatchInvitationGump::InvitationGumpStatus;
using DeclineMode = FriendMatchInvitationGump::DeclineButtonMode;

// The one dialog on record. It is not cleared on closing; CurrentInstance tests whether the object
// is still alive instead.
vx::ObjectRef<FriendMatchInvitationGump>& CurrentInstanceRef() {
    static vx::ObjectRef<FriendMatchInvitationGump> instance;
    return instance;
}

// Usable only while the lobby client exists, since its singleton is dereferenced unchecked.
// OnDisable therefore takes another way to the manager.
Models::Proxy::InvitationsManager& Invitations() { return ApiProxy::LobbyClient::Singleton()->InvitationsManager(); }

std::string Emphasized(const std::string& text) { return "<style=EM>" + text + "</style>"; }

// How each state reads: title, text (pieces joined as they stand), the confirm label (none hides
// the button), the decline label, the decline button's mode and whether the modes may change.
struct Drawing {
    const char* Title;
    const char* Confirm;
    const char* Decline;
    DeclineMode DeclineButton;
    bool ModesInteractable;
};

// Fixed table from state to appearance. The two states that wait for the other side have no
// confirm label and lock the decline button for a while, so the player cannot cancel at once.
Drawing DrawingOf(Status status) {
    switch (status) {
    case Status::InitiatedLocally: return {"Send an invitation", "Invite", "Cancel", DeclineMode::Interactable, true};
    case Status::InitiatedRemotely: return {"Want to play?", "Accept", "Decline", DeclineMode::Interactable, true};
    case Status::AnsweredAndWaiting: return {"Waiting for answer", nullptr, "Cancel", DeclineMode::NotInteractableForAWhile, false};
    case Status::AnsweredAndNotAwaiting: return {"Invitation sent", "Ok", nullptr, DeclineMode::Hidden, false};
    case Status::ChangedLocally: return {"Game mode changed", "Propose", "Decline", DeclineMode::Interactable, true};
    case Status::ChangedRemotely: return {"Game mode changed", "Accept", "Decline", DeclineMode::Interactable, true};
    case Status::FullyMatched: return {"Invitation accepted", nullptr, "Cancel", DeclineMode::NotInteractableForAWhile, false};
    case Status::Declined: return {"Invitation declined", nullptr, "Ok", DeclineMode::Interactable, false};
    case Status::Invalid: break;
    }
    // For Invalid the null title leaves the title as it is, and the empty confirm label keeps the
    // button visible with its old text, whereas a null label would hide it.
    return {nullptr, "", nullptr, DeclineMode::Interactable, true};
}

} // namespace

// The hooks call static functions that look up the dialog at the time of the call, so they stay
// valid while no dialog is open.
void FriendMatchInvitationGump::RegisterWithLobby() {
    Utils::MenuHooks hooks;
    hooks.FriendBeingShown = [] { return FriendBeingShown(); };
    hooks.ShowInvitationDialog = [](std::int32_t friendId, Handler callbacks) { Show(friendId, std::move(callbacks)); };
    Utils::MenuHooks::Register(std::move(hooks));
}

FriendMatchInvitationGump* FriendMatchInvitationGump::CurrentInstance() {
    auto& instance = CurrentInstanceRef();
    return instance.alive() ? instance.get() : nullptr;
}

// Empty when no dialog is alive, and also when a dialog has no friend yet or was disabled.
std::optional<std::int32_t> FriendMatchInvitationGump::FriendBeingShown() {
    const auto* dialog = CurrentInstance();
    if (dialog == nullptr || !dialog->_friend) return std::nullopt;
    return dialog->_friend->Id();
}

// Expires the invitation of the friend on display; without an open dialog nothing happens.
void FriendMatchInvitationGump::NotifyMatchStart() {
    if (const auto shown = FriendBeingShown()) Invitations().SetInvitationAsExpired(*shown);
}

// Fetches the friend behind a loading screen and opens the dialog only if a player comes back. The
// caller's callbacks are wrapped by the fetch and later become the window's callbacks as well.
void FriendMatchInvitationGump::Show(std::int32_t friendId, Handler callbacks) {
    auto fetched = Utils::CallbacksExtensions::WrapNew<std::shared_ptr<Models::Player>>(callbacks);
    fetched->SetShowLoadingScreen(true);
    fetched->AddSuccessWithResultHandler([callbacks](std::shared_ptr<Models::Player> player) {
        if (player) Show(std::move(player), callbacks);
    });
    Data::GameData::GetFriend(friendId, std::move(fetched));
}

void FriendMatchInvitationGump::Show(std::shared_ptr<Models::Player> friendPlayer, Handler callbacks) {
    // The popup is requested by name, so its template has to be registered first.
    FriendMatchInvitationGumpTemplate::EnsureRegistered();
    ModalPopup::Options options;
    // Clicks outside are ignored and the frame has no button of its own, so the player leaves
    // through the dialog's confirm and decline buttons.
    options.CloseWhenClickingOutside = false;
    options.ShowBackground = true;
    options.Offset = {0.0f, -30.0f};
    options.BlockBackground = true;
    options.FrameButtonShown = ModalPopup::FrameButton::None;
    options.WindowCallbacks = std::move(callbacks);
    options.FrameAspect = ModalPopup::PopupPanelFrame::Frame1;
    auto instance = ModalPopup::ShowPopup(TEMPLATE_NAME, options);
    if (!instance.alive()) return;
    auto dialog = instance->GetComponentInChildren<FriendMatchInvitationGump>();
    if (!dialog.alive()) return;
    // Recorded before Initialize, so FriendBeingShown and Close recognise this dialog as soon as
    // it has its friend.
    CurrentInstanceRef() = dialog;
    dialog->Initialize(std::move(friendPlayer));
}

void FriendMatchInvitationGump::Awake() {
    // The order must match Modes: selector i is bound to Modes[i] here and highlighted for it in
    // SetSelectedMatchType.
    _modeSelectors = {_brawlSelector, _skirmishSelector, _battleSelector, _warfareSelector};
    vx::ObjectRef<FriendMatchInvitationGump> self(this);
    const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, auto action) {
        if (!button.alive()) return;
        // The listener checks the dialog and the button separately: without the dialog nothing
        // runs, and without the button the action gets a null caller.
        vx::ObjectRef<VexlingsButton> pressed = button;
        button->onClick().AddListener([self, pressed, action] {
            if (self.alive()) action(*self, pressed.alive() ? pressed.get() : nullptr);
        });
    };
    bind(_confirmButton, [](FriendMatchInvitationGump& dialog, VexlingsButton* caller) { dialog.Confirm(caller); });
    bind(_declineButton, [](FriendMatchInvitationGump& dialog, VexlingsButton* caller) { dialog.Decline(caller); });
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        const MatchType mode = Modes[i];
        bind(_modeSelectors[i], [mode](FriendMatchInvitationGump& dialog, VexlingsButton*) { dialog.HandleGameModeSelectorPressed(mode); });
    }
}

// Binds the dialog to a friend. The friend is stored first, because the invitation lookup and the
// update handler both depend on it.
void FriendMatchInvitationGump::Initialize(std::shared_ptr<Models::Player> friendPlayer) {
    _friend = std::move(friendPlayer);
    // Banner art missing from the data costs the dialog a banner, not the invitation.
    const auto show = [](const auto& view, std::shared_ptr<Models::Player> player) {
        // Each banner is filled on its own, so an exception from one is logged and the others are
        // still shown.
        if (!view.alive() || !player) return;
        try {
            view->SetRelatedEntity(std::move(player));
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    };
    show(_localPlayerBanner, ApiProxy::AuthenticationManager::LoggedInPlayer());
    show(_friendBanner, _friend);
    show(_friendLed, _friend);
    // The flag keeps a second Initialize without an OnDisable in between from subscribing twice,
    // which would handle every update twice.
    if (!_subscribed) {
        Invitations().InvitationUpdated.Add(VX_BIND(this, &FriendMatchInvitationGump::HandleInvitationUpdated));
        _subscribed = true;
    }
    // The manager's record of the friend; a new invitation or a received one is always there.
    const auto& invitation = Invitation();
    // The mode is selected before the record is replayed, because the text for a received
    // invitation names the selected mode and is written during the replay.
    SetSelectedMatchType(invitation.MatchType);
    // The handler takes shared ownership, so it is given a copy of the record. From the Invalid
    // state this replay picks the opening state: a friend's acknowledgement opens as a received
    // invitation, no answer so far as a new one.
    HandleInvitationUpdated(std::make_shared<Models::MatchInvitation>(invitation));
    SetEnabled(true);
}

void FriendMatchInvitationGump::OnDisable() {
    // From here on FriendBeingShown is empty, and the success handler of a pending Confirm returns
    // early.
    _friend.reset();
    // At logout the lobby client and its manager may be gone before the dialog: nothing to leave then.
    if (_subscribed && !Utils::ExecutionFlow::IsApplicationShuttingDown() && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        if (auto* invitations = ApiProxy::LobbyClient::Singleton()->InvitationsManagerIfAlive())
            invitations->InvitationUpdated.Remove(VX_BIND(this, &FriendMatchInvitationGump::HandleInvitationUpdated));
    // Reset even when the removal was skipped, so that a later Initialize subscribes again.
    _subscribed = false;
}

const Models::MatchInvitation& FriendMatchInvitationGump::Invitation() const { return Invitations()[_friend ? _friend->Id() : 0]; }

MatchType FriendMatchInvitationGump::SelectedMatchType() const { return _selectedMode; }

// Selects a mode and highlights its button alone. A mode that is not in Modes is ignored and the
// former selection stays. The texts are not redrawn here; that happens on the next change of
// state.
void FriendMatchInvitationGump::SetSelectedMatchType(MatchType mode) {
    bool found = false;
    for (std::size_t i = 0; i < Modes.size(); ++i) found = found || Modes[i] == mode;
    if (!found) return;
    _selectedMode = mode;
    for (std::size_t i = 0; i < Modes.size(); ++i)
        if (_modeSelectors[i].alive()) _modeSelectors[i]->Highlight(Modes[i] == mode);
}

void FriendMatchInvitationGump::SetModeSelectorsInteractable(bool interactable) {
    for (auto& selector : _modeSelectors)
        if (selector.alive()) selector->SetInteractable(interactable);
}

// Applies one of the three modes and keeps the deadline in step with it: only the timed lock sets
// one, the other two clear it, so Update cannot unlock a button whose mode has changed since.
void FriendMatchInvitationGump::SetDeclineButtonInteractable(DeclineButtonMode mode) {
    if (!_declineButton.alive()) return;
    switch (mode) {
    case DeclineButtonMode::Interactable:
        _declineButton->gameObject()->SetActive(true);
        _declineButton->SetInteractable(true);
        _timeToMakeDeclineButtonInteractableAgain.reset();
        break;
    case DeclineButtonMode::NotInteractableForAWhile:
        _declineButton->gameObject()->SetActive(true);
        _declineButton->SetInteractable(false);
        _declineButton->SetText("Cancel");
        // Were the timeout 5 seconds, a lock at 100.0 would give a deadline of 105.0: Update
        // leaves the button locked at 104.9 and unlocks it at 105.0.
        _timeToMakeDeclineButtonInteractableAgain = Engine::Time::realtimeSinceStartupAsDouble() + _declineButtonTimeout;
        break;
    case DeclineButtonMode::Hidden:
        _declineButton->gameObject()->SetActive(false);
        _timeToMakeDeclineButtonInteractableAgain.reset();
        break;
    }
}

// Does nothing unless a timed lock is running; clearing the deadline makes the unlocking happen
// once.
void FriendMatchInvitationGump::Update() {
    if (!_timeToMakeDeclineButtonInteractableAgain || !_declineButton.alive()) return;
    if (Engine::Time::realtimeSinceStartupAsDouble() < *_timeToMakeDeclineButtonInteractableAgain) return;
    _declineButton->SetInteractable(true);
    _timeToMakeDeclineButtonInteractableAgain.reset();
}

// Repeating the current state does nothing, so the redraw and the expiry below happen only on
// entering a state.
void FriendMatchInvitationGump::SetStatus(InvitationGumpStatus status) {
    if (status == _status) return;
    // Stored before the redraw, which reads it, and before the expiry, so an update raised by that
    // call would already see the new state.
    _status = status;
    Redraw();
    if (status == Status::FullyMatched && _friend) Invitations().SetInvitationAsExpired(_friend->Id());
}

std::string FriendMatchInvitationGump::TitleText() const { return _title.alive() ? _title->text() : std::string(); }
std::string FriendMatchInvitationGump::MainText() const { return _mainText.alive() ? _mainText->text() : std::string(); }

// Writes the whole dialog from the current state and the selected mode. Parts that are not alive
// are skipped, and a missing friend leaves the name and pronouns empty.
void FriendMatchInvitationGump::Redraw() {
    const Drawing drawing = DrawingOf(_status);
    const std::string n = _friend ? Emphasized(_friend->Name().value_or(std::string())) : std::string();
    const std::string m = Emphasized(vx::EnumToString(_selectedMode));
    // Stays empty for the Invalid state, in which case the main text is not touched.
    std::optional<std::string> text;
    switch (_status) {
    case Status::InitiatedLocally:
        text = "Choose the game mode you prefer, and click '<style=EM>Invite</style>' to send " + n + " an invitation to play.";
        break;
    case Status::InitiatedRemotely:
        text = n + " has invited you to play a " + m + ": you can change the game mode or join " + (_friend ? _friend->HimHer() : "") +
               " right away!";
        break;
    case Status::AnsweredAndWaiting: text = "Let's wait for " + n + " to accept your invitation to play a " + m + "..."; break;
    case Status::AnsweredAndNotAwaiting:
        text = "Great, " + n + " has been invited.\nYou'll be notified as soon as " + (_friend ? _friend->HeShe() : "") + "'s ready to play.";
        break;
    case Status::ChangedLocally:
        text = "You changed the game mode initially chosen by " + n + ": " + (_friend ? _friend->HeShe() : "") + "'ll have to accept the new one.";
        break;
    case Status::ChangedRemotely: text = n + " changed the game mode you proposed: you can either accept it or suggest another one."; break;
    case Status::FullyMatched: text = "A new " + m + " against " + n + " is about to start: get ready!"; break;
    case Status::Declined: text = n + " has declined your proposal to play together right now."; break;
    case Status::Invalid: break;
    }
    if (drawing.Title && _title.alive()) _title->SetText(drawing.Title);
    if (text && _mainText.alive()) _mainText->SetText(*text);
    if (_confirmButton.alive()) {
        _confirmButton->gameObject()->SetActive(drawing.Confirm != nullptr);
        // The label is set only if it has characters; the empty one of the Invalid state just
        // keeps the button visible.
        if (drawing.Confirm && *drawing.Confirm) _confirmButton->SetText(drawing.Confirm);
    }
    if (_status != Status::Invalid) SetDeclineButtonInteractable(drawing.DeclineButton);
    // Comes after the mode, which may write a label of its own, so the table's label is the one
    // that stays.
    if (drawing.Decline && _declineButton.alive()) _declineButton->SetText(drawing.Decline);
    SetModeSelectorsInteractable(drawing.ModesInteractable);
}

// Moves the dialog along when the manager reports a change. Updates about other friends, or
// arriving while no friend is bound, are ignored.
void FriendMatchInvitationGump::HandleInvitationUpdated(std::shared_ptr<Models::MatchInvitation> invitation) {
    if (!invitation || !_friend || invitation->FriendId != _friend->Id()) return;
    // Read before the switch, which may change the state; the check at the end needs to know
    // whether the match is new.
    const bool wasFullyMatched = _status == Status::FullyMatched;
    switch (invitation->Status) {
    case MatchInvitationStatus::SelfAck:
        // The player's own acknowledgement only opens a fresh dialog. After a confirmation,
        // Confirm's success handler chooses the state instead.
        if (_status == Status::Invalid) SetStatus(Status::InitiatedLocally);
        break;
    case MatchInvitationStatus::FriendAck:
        if (_status == Status::Invalid)
            SetStatus(Status::InitiatedRemotely);
        else
            SetStatus(SelectedMatchType() == invitation->MatchType ? Status::FullyMatched : Status::ChangedRemotely);
        // Follows the comparison above, which needs the old selection. If the player chose one
        // mode and the friend acknowledges another, the state becomes ChangedRemotely and only
        // then is the friend's mode highlighted; selecting it first would make every answer look
        // like a match.
        SetSelectedMatchType(invitation->MatchType);
        break;
    case MatchInvitationStatus::FriendReject: SetStatus(Status::Declined); break;
    case MatchInvitationStatus::SelfReject:
    case MatchInvitationStatus::None: SetStatus(Status::InitiatedLocally); break;
    }
    // The acceptance goes out once, on entering the matched state: the server's answer to it is
    // itself an acknowledgement of the friend, which must not send it again.
    if (invitation->Status == MatchInvitationStatus::FriendAck && _status == Status::FullyMatched && !wasFullyMatched)
        SendAcceptance(nullptr);
}

// Needs a bound friend, which both callers check beforehand. The callbacks may be null when nobody
// waits for the result.
void FriendMatchInvitationGump::SendAcceptance(Handler callbacks) {
    Invitations().AnswerToInvitation(true, _friend->Id(), SelectedMatchType(), std::move(callbacks));
}

// Picking another mode turns a received invitation or a counter-proposal into a proposal of the
// player's own. In the two locally started states the text names no mode, so a further change
// needs no redraw. The choice is also saved in the preferences.
void FriendMatchInvitationGump::HandleGameModeSelectorPressed(MatchType mode) {
    if (mode == SelectedMatchType()) return;
    SetSelectedMatchType(mode);
    if (_status == Status::InitiatedRemotely || _status == Status::ChangedRemotely) SetStatus(Status::ChangedLocally);
    Utils::Prefs::Set(Utils::PrefEnum::Friends_LastGameMode, mode);
}

void FriendMatchInvitationGump::Confirm(VexlingsButton* caller) {
    // In this state the button reads Ok and there is nothing left to send.
    if (_status == Status::AnsweredAndNotAwaiting) {
        Close();
        return;
    }
    if (!_friend) return;
    // Remembered before the lock below, so a failure gives back only a button that could be
    // pressed before.
    const bool declineWasInteractable = _declineButton.alive() && _declineButton->interactable();
    if (_declineButton.alive()) _declineButton->SetInteractable(false);
    // Without this, Update could unlock the decline button while the request is still running.
    _timeToMakeDeclineButtonInteractableAgain.reset();
    SetModeSelectorsInteractable(false);
    auto handler = Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<FriendMatchInvitationGump> self(this);
    handler->AddSuccessHandler([self] {
        if (!self.alive() || !self->_friend) return;
        // A friend who is in the menu can answer soon, so the dialog waits; with any other status
        // it only reports that the invitation was sent.
        self->SetStatus(self->_friend->Status() == PlayerStatus::Menu ? Status::AnsweredAndWaiting : Status::AnsweredAndNotAwaiting);
    });
    handler->AddFailureHandler([self, declineWasInteractable](std::string message, std::exception_ptr error) {
        if (!self.alive()) return;
        // A failure leaves the state as it was, so the locks set above have to be lifted here by
        // hand; no redraw would do it.
        self->SetModeSelectorsInteractable(true);
        if (declineWasInteractable && self->_declineButton.alive()) self->_declineButton->SetInteractable(true);
        Battlefield::GUI::Riruva::ShowError(error, message);
    });
    SendAcceptance(handler);
}

void FriendMatchInvitationGump::Decline(VexlingsButton* caller) {
    // A refusal is sent only when the friend's acknowledgement is on record. In all other cases,
    // such as cancelling an invitation not yet sent, the dialog just closes and the friend is told
    // nothing.
    if (!_friend || _status == Status::Declined || Invitation().Status != MatchInvitationStatus::FriendAck) {
        Close();
        return;
    }
    if (_confirmButton.alive()) _confirmButton->SetInteractable(false);
    auto handler = Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<FriendMatchInvitationGump> self(this);
    // Runs on success and on failure alike, so the dialog closes even if the refusal could not be
    // delivered.
    handler->AddFinallyHandler([self] {
        if (self.alive()) self->Close();
    });
    Invitations().AnswerToInvitation(false, _friend->Id(), SelectedMatchType(), handler);
}

void FriendMatchInvitationGump::Close() {
    // HidePopup names no particular window, so a dialog that is no longer the current one must not
    // call it: its late answer could otherwise close the popup that replaced it.
    if (CurrentInstance() == this && ModalPopup::IsVisible()) ModalPopup::HidePopup();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::FriendMatchInvitationGump);
