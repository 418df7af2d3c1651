#pragma once
// Another device looking for an arena or ranked match invites this player: the invitation shows in
// the modal window with its mode and the inviter's wording; accepting takes it up on the server,
// rejecting silences invitations of that kind for five minutes (but not in the arena scene).

#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "runtime/GameScene.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <vector>

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsButton;

class RandomMatchInvitationPanel final : public Engine::ComponentBase<RandomMatchInvitationPanel> {
public:
    using Invitation = Models::Proxy::BinaryMessages::RandomMatchInvitationMessage;

    static constexpr const char* TEMPLATE_NAME = "Popup/RandomMatchInvitationPanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/popup/randommatchinvitationpanel.prefab";

    // How long a rejection silences the invitations of one kind of match.
    struct MatchTypeGracePeriod {
        MatchTypeGracePeriod(Models::MatchmakingType type, float gracePeriod, Utils::Scene sceneToIgnore);

        Models::MatchmakingType Type;
        float GracePeriod;
        // While this scene is active the invitations show anyway.
        Utils::Scene SceneToIgnore;
        // Real seconds since start-up of the last rejection.
        float LastReject;

        bool CanBeShowNow() const;
        void Reject();
    };

    vx::ObjectRef<Engine::Image> modeImage;
    // Template texts: the title holds {0} for the mode, the description the gender markers.
    vx::ObjectRef<Engine::RichText> title;
    vx::ObjectRef<Engine::RichText> description;
    vx::ObjectRef<VexlingsButton> acceptButton;
    vx::ObjectRef<VexlingsButton> rejectButton;

    template <class V>
    static void Fields(V& v) {
        v.Link("ModeImage", &RandomMatchInvitationPanel::modeImage);
        v.Link("Title", &RandomMatchInvitationPanel::title);
        v.Link("Description", &RandomMatchInvitationPanel::description);
        v.Link("AcceptButton", &RandomMatchInvitationPanel::acceptButton);
        v.Link("RejectButton", &RandomMatchInvitationPanel::rejectButton);
        v.Kept("Invitation", &RandomMatchInvitationPanel::_invitation);
    }

    // Shows the invitation unless a rejection of its kind is recent (and `ignoreRejectGracePeriod` is
    // not set) or another window is open.
    static void Show(const Invitation& invitation, bool ignoreRejectGracePeriod);
    // Closes the window when it shows this panel.
    static void Hide();
    // The open panel; none when no invitation shows.
    static RandomMatchInvitationPanel* OpenPanel();
    // The first entry whose type is among the flags; a fresh entry (logged) when none is.
    static MatchTypeGracePeriod& GetGracePeriod(Models::MatchmakingType type);
    // Forgets every rejection (a new run of the game).
    static void ResetForNewRun();

    const Invitation& ShownInvitation() const noexcept { return _invitation; }
    void Accept(VexlingsButton* caller);
    void Cancel();

    void Awake() override;
    void OnDisable() override;

private:
    void Fill(const Invitation& invitation);

    Invitation _invitation;
    static inline vx::ObjectRef<RandomMatchInvitationPanel> _openPanel;
    static std::vector<MatchTypeGracePeriod>& GracePeriods();
};

} // namespace Vexlings::Game::Battlefield::GUI
