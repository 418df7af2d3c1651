#pragma once
// The controller of the friends scene, where the player finds a known opponent: accepted friends,
// social-network friends, the opponents of recent matches, running matches and friend requests, and
// a search for any player by name. Selecting a player shows his details and one action: invite him
// to a match, ask for or accept his friendship, or resume the running match with him.

#include "menus/framework/BaseMenuScene.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Image;
class InputField;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class MatchInvitation;
class PendingMatch;
class Player;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
class EntityRelatedRadioGroup;
class Hint;
class LoadingTrigger;
class MutuallyExclusive;
class NamedRadioButton;
class VexlingsButton;
class WaitingOverlay;
namespace Controls::EntityMapped {
class PlayerDetailsControl;
}
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class MatchMakingMenuScene final : public Engine::ComponentBase<MatchMakingMenuScene, BaseMenuScene> {
public:
    VX_ENUM_IN_CLASS(Sections, std::uint8_t, (Friends, 0), (Facebook, 1), (Recent, 2), (Pending, 3), (Search, 4));
    using Button = Battlefield::GUI::VexlingsButton;
    using Group = Battlefield::GUI::EntityRelatedRadioGroup;
    using Panel = Battlefield::GUI::MutuallyExclusive;
    using Overlay = Battlefield::GUI::WaitingOverlay;
    using PlayerPtr = std::shared_ptr<Models::Player>;
    using PendingMatchPtr = std::shared_ptr<Models::PendingMatch>;

    // The exclusion group of the section panels.
    static constexpr const char* SECTIONS_GROUP = "MatchMakingMenuSections";
    // The search sends nothing for fewer 16-bit text units than this.
    static constexpr std::size_t MIN_SEARCH_LENGTH = 4;

    // Builds the scene (its canvas, sections, details area and this controller) whenever it is loaded.
    static void RegisterScene();

    // Scene elements.
    vx::ObjectRef<Overlay> _pendingMatchesLoader;
    vx::ObjectRef<Button> _inviteToPlayButton, _friendshipRequestButton, _resumeMatchButton;
    vx::ObjectRef<Group> _friendsRadioGroup, _facebookFriendsRadioGroup, _recentMatchesRadioGroup, _pendingRadioGroup, _searchRadioGroup;
    // Shown only while the Pending section has content.
    vx::ObjectRef<Battlefield::GUI::NamedRadioButton> _pendingTab;
    vx::ObjectRef<Panel> _friendsPanel, _connectToFacebookPanel, _facebookFriendsPanel, _recentMatchesPanel, _pendingPanel, _searchPanel;
    vx::ObjectRef<Engine::SceneObject> _pendingMatchesTitle, _friendRequestsTitle;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerDetailsControl> _playerDetails;
    vx::ObjectRef<Engine::SceneObject> _playerDetailsPlaceholder;
    // The row at the end of the social-network list that asks for the next page in view.
    vx::ObjectRef<Battlefield::GUI::LoadingTrigger> _facebookFriendsLoadingTrigger;
    vx::ObjectRef<Overlay> _recentMatchesWaitingOverlay, _searchWaitingOverlay;
    vx::ObjectRef<Engine::InputField> _searchInput;
    vx::ObjectRef<Engine::Image> _magnifierIcon;
    // Opens the social network's invite-friends dialog; shown only while that section is selected.
    vx::ObjectRef<Button> _inviteFacebookFriendsButton;
    vx::ObjectRef<Engine::SceneObject> _selectOpponentLabel;
    vx::ObjectRef<Battlefield::GUI::Hint> _incompatiblePlatformHint, _incompatibleBugHint;

    // The selected row's match of the Recent or Pending list while that panel is selected.
    std::optional<std::int32_t> SelectedMatch() const;

    // Button actions; the pressed button waits while the call runs and shows its error.
    void Invite(Button* caller);
    void AddToFriends(Button* caller);
    void ResumeMatch(Button* caller);
    void FacebookConnect(Button* caller);
    void FacebookInvite(Button* caller);
    // Runs the search with the search field's text, trimmed.
    void RefreshSearchPanel();

    // Shows the player (none: nobody) in the details and sets up the one action that fits.
    void SelectFriend(PlayerPtr player, PendingMatchPtr pendingMatch = nullptr);
    // Fills the Friends list in the friends order, selecting `select` or, without one, the player
    // selected before.
    void RefreshFriendsList(PlayerPtr select = nullptr);
    // Fetches the running matches again and lists them with the friend requests.
    void RefreshPendingSection(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void RefreshRecentList();
    // Appends the next page of the social-network friends who play (accepted friends left out),
    // reporting to `trigger`; the trigger goes once they are all listed.
    void RefreshFacebookFriendsPanel(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>> trigger);

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void ProcessDeepLink(DeepLink& deepLink) override;
    void OnDestroy() override;
    // Lets go of the handlers the players' events and the invitations hold, which hold the scene.
    void ReleaseReferences() override;

private:
    void SetUpResumeButton(const Models::PendingMatch& match, const Models::Player& opponent);
    void SetUpInviteButton(const Models::Player& player);
    void SetUpFriendshipButton(const Models::Player& player);
    // False (the set-up stops) for a player this device cannot play with.
    bool PlatformCheck(Button& button, const Models::Player& player);
    void ShowIncompatibilityHint(const Models::Player& player);
    void HandleFriendStatusChanged(PlayerPtr player);
    void HandleFriendshipChanged(PlayerPtr player);
    void HandleInvitationUpdated(std::shared_ptr<Models::MatchInvitation> invitation);
    void HandleFacebookPanelSelection(bool selected);
    void HandleSearchPanelSelection(bool selected);
    void AskForRewards(const Models::PendingMatch& match);
    bool DetailsShow(const Models::Player& player) const;
    PlayerPtr ShownPlayer() const;
    void Unsubscribe();

    bool _alreadyQueriedForFacebookFriends = false;
    PendingMatchPtr _selectedPendingMatch;
    vx::Delegate<void(PlayerPtr)> _friendStatusHandler, _friendshipHandler;
    vx::Delegate<void(std::shared_ptr<Models::MatchInvitation>)> _invitationHandler;
    vx::Delegate<void(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>)> _loadingHandler;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Menu
