#pragma once
// A row of the friends scene's lists for one player (a friend, a social-network friend, a search
// result): banner, names, a marker while the player's invitation waits for an answer, the player's
// social-network picture and a status light that follows the player's presence live. The invitation
// dialog uses one for its friend's light.

#include "ui/toolkit/controls/ListItemControl.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "models/player/Player.h"

#include <memory>

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerBannerControl;

class FriendControl : public Engine::ComponentBase<FriendControl, ListItemControl<Models::Player>>,
                      public IEventLinkedEntityMappedControl<Models::Player> {
public:
    // The names' left margins beside the light and beside the invitation marker.
    static constexpr float kLedMargin = 56.0f;
    static constexpr float kInvitationMargin = 52.0f;

    // Template values; the light sits inside a container object that shows and hides with it.
    vx::ObjectRef<Engine::RichText> _nickname, _facebookName;
    vx::ObjectRef<Engine::Image> _ledImage;
    vx::ObjectRef<PlayerBannerControl> _banner;
    vx::ObjectRef<Engine::Image> _invitation;
    vx::ObjectRef<Engine::Image> _facebookPicture;

    template <class V>
    static void Fields(V& v) {
        ListItemControl<Models::Player>::Fields(v);
        v.Link("Nickname", &FriendControl::_nickname);
        v.Link("FacebookName", &FriendControl::_facebookName);
        v.Link("LedImage", &FriendControl::_ledImage);
        v.Link("Banner", &FriendControl::_banner);
        v.Link("Invitation", &FriendControl::_invitation);
        v.Link("FacebookPicture", &FriendControl::_facebookPicture);
    }

    void RegisterEntity(const std::shared_ptr<Models::Player>& player) override;
    void DeregisterEntity(const std::shared_ptr<Models::Player>& player) override;
    // The light: shown for an accepted friend only, off while offline, else in the status colour.
    void UpdateLedColor(const std::shared_ptr<Models::Player>& player);
    // Lets go of the followed player, whose event holds this row.
    void ReleaseReferences() override;

protected:
    void PerformAdditionalMappings() override;
    void HandleOnDestroy() override;

private:
    void DownloadFacebookPicture(std::int64_t facebookId);

    vx::Event<std::shared_ptr<Models::Player>, std::shared_ptr<const Models::PlayerStatusUpdate>>::Handler _statusHandler;
    std::shared_ptr<Models::Player> _listenedPlayer;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
