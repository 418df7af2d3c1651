/*
 * Shows a player's banner, level, light and status text, and keeps the light in step with his
 * presence. PerformAdditionalMappings fills the parts from the bound entity, while RegisterEntity
 * subscribes to the player's status event, whose handler leads through HandleOpponentStatusChange
 * to UpdateLedColor. At most one player is listened to at a time, and the stored handler is what
 * later removes the subscription. Linked parts may be absent and are checked before use.
 */
#include "menus/players/PlayerDetailsControl.h"

#include "menus/players/PlayerBannerControl.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

PlayerDetailsControl::PlayerDetailsControl() = default;
PlayerDetailsControl::~PlayerDetailsControl() = default;

void PlayerDetailsControl::DestroyLed() {
    // This destroys the lamp's own object and leaves its container. Clearing the reference makes
    // later light updates return early.
    if (_ledImage.alive()) Engine::Destroy(_ledImage->gameObjectPtr());
    _ledImage = {};
}

Engine::SceneObject* PlayerDetailsControl::LedContainer() const {
    if (!_ledImage.alive()) return nullptr;
    Engine::Transform* parent = _ledImage->gameObject()->transform().parent();
    // A lamp without a parent stands in as its own container, so callers can still show and hide
    // it.
    return parent != nullptr ? &parent->gameObject() : _ledImage->gameObjectPtr();
}

void PlayerDetailsControl::RegisterEntity(const std::shared_ptr<Models::Player>& player) {
    if (!player || player == _listenedPlayer) return;
    // The previous player is unsubscribed first, because the next lines overwrite the handler
    // needed to remove that subscription.
    DeregisterEntity(_listenedPlayer);
    vx::ObjectRef<PlayerDetailsControl> self(this);
    _statusHandler = decltype(_statusHandler)::FromCallable(
        "PlayerDetailsControl.PlayerStatusChanged",
        [self](std::shared_ptr<Models::Player> changed, std::shared_ptr<const Models::PlayerStatusUpdate> previous) {
            // The handler can outlive the view, so it checks that the view is alive before calling
            // into it.
            if (self.alive()) self->HandleOpponentStatusChange(changed, previous);
        },
        self);
    player->PlayerStatusChanged += _statusHandler;
    _listenedPlayer = player;
}

void PlayerDetailsControl::DeregisterEntity(const std::shared_ptr<Models::Player>& player) {
    if (!player || player != _listenedPlayer) return;
    // Callers here pass _listenedPlayer itself, so the parameter may refer to the field cleared on
    // the next line; it must not be used after that.
    player->PlayerStatusChanged -= _statusHandler;
    _listenedPlayer = nullptr;
    _statusHandler = {};
}

void PlayerDetailsControl::HandleOnDestroy() { DeregisterEntity(_listenedPlayer); }

void PlayerDetailsControl::ReleaseReferences() {
    PlayerMappedControl::ReleaseReferences();
    DeregisterEntity(_listenedPlayer);
    _statusHandler = {};
}

std::vector<IInvalidable*> PlayerDetailsControl::InvalidableChildren() {
    if (!_banner.alive()) return {};
    return {_banner.get()};
}

void PlayerDetailsControl::PerformAdditionalMappings() {
    const std::shared_ptr<Models::Player>& player = RelatedEntity();
    if (!player) return;
    UpdateLedColor(player);
    if (_banner.alive()) _banner->SetRelatedEntity(player);
    if (_level.alive()) _level->SetText(vx::Format("Level {0}", player->Level()));
    if (_statusText.alive()) {
        const bool friendShown = GuiExtensions::IsFriend(player.get());
        // This runs after UpdateLedColor and so has the last word on the text during mapping: a
        // player who is not a friend shows no status text.
        _statusText->gameObject()->SetActive(friendShown);
        if (friendShown) _statusText->SetText(GuiExtensions::GetStatusDescription(*player));
    }
}

void PlayerDetailsControl::UpdateLedColor(const std::shared_ptr<Models::Player>& player) {
    if (!_ledImage.alive() || !player) return;
    const bool visible = GuiExtensions::GetStatusLedVisibility(player.get());
    LedContainer()->SetActive(visible);
    if (_statusText.alive()) _statusText->gameObject()->SetActive(visible);
    if (!visible) return;
    const bool offline = player->Status() == PlayerStatus::Offline;
    // Offline turns off just the lamp image; the container and the text stay, so the description
    // can still be read.
    _ledImage->SetEnabled(!offline);
    if (!offline) GuiExtensions::SetColorShader(_ledImage.get(), ColorShader::Hsv, GuiExtensions::GetStatusColor(*player));
    if (_statusText.alive()) _statusText->SetText(GuiExtensions::GetStatusDescription(*player));
}

void PlayerDetailsControl::HandleOpponentStatusChange(const std::shared_ptr<Models::Player>& player,
                                                      const std::shared_ptr<const Models::PlayerStatusUpdate>&) {
    UpdateLedColor(player);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerDetailsControl);
