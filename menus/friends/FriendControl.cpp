/*
 * Fills a row from its player and keeps the light current through that player's status event.
 * PerformAdditionalMappings writes the light, the marker, the names, the picture and the banner,
 * while RegisterEntity and DeregisterEntity manage a single subscription, for which
 * _listenedPlayer and _statusHandler change together. The picture arrives later through a callback
 * that first checks whether the row is still alive.
 */
#include "menus/friends/FriendControl.h"

#include "backend/RestClient.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

void SetLeftMargin(const vx::ObjectRef<Engine::RichText>& text, float left) {
    if (!text.alive()) return;
    Engine::Vector4 margin = text->margin();
    margin.x = left;
    text->SetMargin(margin);
}

// Gives the object to show or hide for a lamp: its parent, so that art beside the lamp goes with
// it, or the lamp's own object when it has no parent. UpdateLedColor rules out a dead lamp, and
// with it the null result, before calling.
Engine::SceneObject* ContainerOf(const vx::ObjectRef<Engine::Image>& lamp) {
    if (!lamp.alive()) return nullptr;
    Engine::Transform* parent = lamp->gameObject()->transform().parent();
    return parent != nullptr ? &parent->gameObject() : lamp->gameObjectPtr();
}

} // namespace

void FriendControl::RegisterEntity(const std::shared_ptr<Models::Player>& player) {
    // Registering the followed player again changes nothing, so the handler is not added twice.
    if (!player || player == _listenedPlayer) return;
    // The former player is let go while _statusHandler still holds the handler added to him; once
    // it is overwritten, that handler could not be removed.
    DeregisterEntity(_listenedPlayer);
    vx::ObjectRef<FriendControl> self(this);
    _statusHandler = decltype(_statusHandler)::FromCallable(
        "FriendControl.PlayerStatusChanged",
        [self](std::shared_ptr<Models::Player> changed, std::shared_ptr<const Models::PlayerStatusUpdate>) {
            if (self.alive()) self->UpdateLedColor(changed);
        },
        self);
    player->PlayerStatusChanged += _statusHandler;
    _listenedPlayer = player;
}

void FriendControl::DeregisterEntity(const std::shared_ptr<Models::Player>& player) {
    if (!player || player != _listenedPlayer) return;
    // The callers in this class pass _listenedPlayer itself, so the parameter refers to that
    // field. Clearing the field empties the parameter too, which is why the unsubscribing comes
    // first.
    player->PlayerStatusChanged -= _statusHandler;
    _listenedPlayer = nullptr;
    _statusHandler = {};
}

void FriendControl::HandleOnDestroy() { DeregisterEntity(_listenedPlayer); }

void FriendControl::ReleaseReferences() {
    ListItemControl<Models::Player>::ReleaseReferences();
    DeregisterEntity(_listenedPlayer);
    _statusHandler = {};
}

void FriendControl::PerformAdditionalMappings() {
    ListItemControl<Models::Player>::PerformAdditionalMappings();
    const std::shared_ptr<Models::Player>& player = RelatedEntity();
    if (!player) return;
    UpdateLedColor(player);
    if (_invitation.alive()) {
        // Without a lobby client there is no status to ask for, and the marker stays off.
        const bool invited = ApiProxy::LobbyClient::IsCurrentlyInstanced() &&
                             ApiProxy::LobbyClient::Singleton()->InvitationsManager().GetInvitationStatus(player->Id()) ==
                                 Models::MatchInvitationStatus::FriendAck;
        _invitation->gameObject()->SetActive(invited);
        // Set both ways, to 52 or back to 0, so that filling the row again leaves no old margin
        // behind.
        SetLeftMargin(_facebookName, invited ? kInvitationMargin : 0.0f);
    }
    if (_nickname.alive()) _nickname->SetText(player->Name().value_or(""));
    if (_facebookName.alive()) _facebookName->SetText(player->FacebookName);
    if (player->FacebookId && _facebookPicture.alive()) DownloadFacebookPicture(*player->FacebookId);
    // Last: a banner whose art is missing from the data costs the row its banner, not its names.
    if (_banner.alive()) {
        try {
            _banner->SetRelatedEntity(player);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void FriendControl::UpdateLedColor(const std::shared_ptr<Models::Player>& player) {
    if (!_ledImage.alive() || !player) return;
    // For a friend the container is on and the nickname's margin is 56; for others it is off with
    // a margin of 0, and the lamp itself is left alone.
    const bool shown = GuiExtensions::IsFriend(player.get());
    ContainerOf(_ledImage)->SetActive(shown);
    SetLeftMargin(_nickname, shown ? kLedMargin : 0.0f);
    if (!shown) return;
    const bool offline = player->Status() == PlayerStatus::Offline;
    // Offline disables only the lamp's image. Its container stays active, so the name keeps its
    // margin and does not jump when the status changes.
    _ledImage->SetEnabled(!offline);
    if (!offline) GuiExtensions::SetColorShader(_ledImage.get(), ColorShader::Hsv, GuiExtensions::GetStatusColor(*player));
}

void FriendControl::DownloadFacebookPicture(std::int64_t facebookId) {
    const std::string host = Engine::BuildSettings::Get(ApiProxy::RestClient::kSocialPictureHostSetting,
                                                        ApiProxy::RestClient::kDefaultSocialPictureHost);
    auto downloaded = std::make_shared<Callbacks<ApiProxy::RestClient::TexturePtr>>();
    vx::ObjectRef<FriendControl> self(this);
    downloaded->AddSuccessWithResultHandler([self, facebookId](ApiProxy::RestClient::TexturePtr texture) {
        // An answer for a row that went is nobody's.
        if (!self.alive()) return;
        if (!texture.alive()) {
            Engine::Debug::LogWarning(vx::Format("Unable to find profile pic for Facebook profile #{0}. {1}\nException: {2}", facebookId,
                                                 "no picture", "none"));
            return;
        }
        if (!self->_facebookPicture.alive()) return;
        // The built-in template starts with this image disabled, so it appears only when there is
        // a texture to show.
        self->_facebookPicture->SetEnabled(true);
        GuiExtensions::SetTextureOnImage(texture, self->_facebookPicture.get(), {});
    });
    downloaded->AddFailureHandler([facebookId](std::string message, std::exception_ptr error) {
        std::string what = "unknown";
        // An exception_ptr can be read only by rethrowing it. A null one, or one that is no
        // std::exception, leaves the text at "unknown".
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Engine::Debug::LogWarning(
            vx::Format("Unable to find profile pic for Facebook profile #{0}. {1}\nException: {2}", facebookId, message, what));
    });
    ApiProxy::RestClient::Singleton()->GetImage(vx::Format("https://{0}/{1}/picture?type=square", host, facebookId), downloaded);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::FriendControl);
