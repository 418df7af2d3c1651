#pragma once
// The modal dialog in which two friends agree on a match: the inviting player picks a game mode and
// sends the invitation, the invited one accepts, declines or proposes another mode, and each sees
// the other's answers as they arrive through the invitations manager. One dialog at a time.

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "models/match/MatchType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
class RichText;
}

namespace Vexlings::Models {
class MatchInvitation;
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
template <class T>
class Callbacks;
namespace Controls::EntityMapped {
class FriendControl;
class PlayerBannerControl;
} // namespace Controls::EntityMapped
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class FriendMatchInvitationGump final : public Engine::ComponentBase<FriendMatchInvitationGump> {
public:
    VX_ENUM_IN_CLASS(InvitationGumpStatus, std::uint8_t, (Invalid, 0), (InitiatedLocally, 1), (InitiatedRemotely, 2),
                     (AnsweredAndWaiting, 3), (AnsweredAndNotAwaiting, 4), (ChangedLocally, 5), (ChangedRemotely, 6),
                     (FullyMatched, 7), (Declined, 8));
    VX_ENUM_IN_CLASS(DeclineButtonMode, std::uint8_t, (Interactable, 0), (NotInteractableForAWhile, 1), (Hidden, 2));
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    static constexpr const char* TEMPLATE_NAME = "FriendMatchInvitationGump";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/friendmatchinvitationgump.prefab";
    // The modes a friend may be invited to, in the order of the selectors.
    static constexpr std::array<Models::MatchType, 4> Modes = {Models::MatchType::Brawl, Models::MatchType::Skirmish,
                                                               Models::MatchType::Battle, Models::MatchType::Warfare};

    // Template values.
    float _declineButtonTimeout = 10.0f;
    // The two players' banners and the friend's presence light.
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl> _localPlayerBanner, _friendBanner;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::FriendControl> _friendLed;
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::RichText> _mainText;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _confirmButton;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _declineButton;
    // One selector a mode of Modes, in that order.
    std::array<vx::ObjectRef<Battlefield::GUI::VexlingsButton>, 4> _modeSelectors;

    template <class V>
    static void Fields(V& v) {
        v.Value("DeclineButtonTimeout", &FriendMatchInvitationGump::_declineButtonTimeout);
        v.Link("LocalPlayerBanner", &FriendMatchInvitationGump::_localPlayerBanner);
        v.Link("FriendBanner", &FriendMatchInvitationGump::_friendBanner);
        v.Link("FriendLed", &FriendMatchInvitationGump::_friendLed);
        v.Link("Title", &FriendMatchInvitationGump::_title);
        v.Link("MainText", &FriendMatchInvitationGump::_mainText);
        v.Link("ConfirmButton", &FriendMatchInvitationGump::_confirmButton);
        v.Link("DeclineButton", &FriendMatchInvitationGump::_declineButton);
        v.Link("BrawlSelector", &FriendMatchInvitationGump::_brawlSelector);
        v.Link("SkirmishSelector", &FriendMatchInvitationGump::_skirmishSelector);
        v.Link("BattleSelector", &FriendMatchInvitationGump::_battleSelector);
        v.Link("WarfareSelector", &FriendMatchInvitationGump::_warfareSelector);
    }
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _brawlSelector, _skirmishSelector, _battleSelector, _warfareSelector;

    // Fetches the friend (behind the loading screen) and opens the dialog for it.
    static void Show(std::int32_t friendId, Handler callbacks);
    // Opens the dialog for the friend in the modal window; `callbacks` stay started while it is open.
    static void Show(std::shared_ptr<Models::Player> friendPlayer, Handler callbacks);
    // The friend the open dialog shows; none when closed.
    static std::optional<std::int32_t> FriendBeingShown();
    // A match starts: the invitation with the friend shown stops waiting.
    static void NotifyMatchStart();
    // The dialog shown last, while it exists.
    static FriendMatchInvitationGump* CurrentInstance();
    // Registers the dialog's answers with the floors below (the lobby asks which friend it shows
    // and has it opened).
    static void RegisterWithLobby();

    InvitationGumpStatus Status() const noexcept { return _status; }
    void SetStatus(InvitationGumpStatus status);
    // The invitations manager's record of the friend.
    const Models::MatchInvitation& Invitation() const;
    Models::MatchType SelectedMatchType() const;
    void SetSelectedMatchType(Models::MatchType mode);
    void SetModeSelectorsInteractable(bool interactable);
    void SetDeclineButtonInteractable(DeclineButtonMode mode);
    // The title and text shown now.
    std::string TitleText() const;
    std::string MainText() const;

    void Initialize(std::shared_ptr<Models::Player> friendPlayer);
    void HandleInvitationUpdated(std::shared_ptr<Models::MatchInvitation> invitation);
    void HandleGameModeSelectorPressed(Models::MatchType mode);
    void Confirm(Battlefield::GUI::VexlingsButton* caller);
    void Decline(Battlefield::GUI::VexlingsButton* caller);
    void Close();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Redraw();
    void SendAcceptance(Handler callbacks);

    std::shared_ptr<Models::Player> _friend;
    std::optional<double> _timeToMakeDeclineButtonInteractableAgain;
    InvitationGumpStatus _status = InvitationGumpStatus::Invalid;
    Models::MatchType _selectedMode = Models::MatchType::Invalid;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Menu
