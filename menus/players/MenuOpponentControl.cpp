/*
 * Binds one opponent to a compact view with a notice strip and a larger details banner. Initialize
 * hands the player to the tracked base and the details banner, then hooks the lobby message that
 * says the opponent has confirmed. That message, or the flag it leaves in the current match setup,
 * leads to ShowHurryUp, which goes through the inherited notification path and ends in
 * DisplayNotification. Scene links are tested before use, so a layout may leave parts out.
 */
#include "menus/players/MenuOpponentControl.h"

#include "lobby/MatchSetup.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {
namespace Colors = Utils::ExtensionMethods;
using Models::Proxy::BinaryMessages::BinaryMessageType;
// Bool parameter driven on both the strip's animator and the details banner's, so each needs one
// of this name.
constexpr const char* kVisible = "Visible";
} // namespace

MenuOpponentControl::MenuOpponentControl() = default;
MenuOpponentControl::~MenuOpponentControl() = default;

void MenuOpponentControl::Initialize(std::shared_ptr<Models::Player> player) {
    try {
        TrackedPlayerDetailsControl::Initialize(player);
        if (_detailsBanner.alive()) _detailsBanner->SetRelatedEntity(player);
        // The match chat takes no vocal messages on this client: the strip keeps the narrow margin.
        if (_notificationText.alive()) {
            // Only the x component changes; the other margins keep their scene values.
            auto margin = _notificationText->margin();
            margin.x = LEFT_MARGIN_WITHOUT_VOCAL;
            _notificationText->SetMargin(margin);
        }
        if (_opponentLabel.alive()) {
            // The label takes the opponent's secondary colour with its brightness held to at least
            // 0.7, so dark colours stay readable. A value of 0.2 becomes 0.7 while 0.9 stays as it
            // is; hue and saturation don't change.
            float h = 0.0f, s = 0.0f, v = 0.0f;
            Engine::Color::RGBToHSV(Colors::ToColor(player->SecondaryColor), h, s, v);
            Engine::Color label = Engine::Color::HSVToRGB(h, s, std::clamp(v, 0.7f, 1.0f));
            label.a = 1.0f;
            _opponentLabel->SetColor(label);
        }
        // The handler is kept in a field for two reasons: a second Initialize doesn't register it
        // again, and removal needs the same handler.
        if (ApiProxy::LobbyClient::IsCurrentlyInstanced() && !_confirmationHandler) {
            _confirmationHandler = VX_BIND(this, &MenuOpponentControl::HandleOpponentConfirmed);
            ApiProxy::LobbyClient::Singleton()->AddMessageHandler(BinaryMessageType::OpponentMatchConfigurationConfirmed,
                                                                 _confirmationHandler, Utils::ExecutionFlow::ActiveScene(), true);
        }
        // The confirmation may have come before this view existed, when no handler of its own
        // could catch it; the flag in the setup covers that case.
        if (const auto setup = ApiProxy::MatchSetup::Current(); setup && setup->OpponentMatchConfigurationConfirmed) ShowHurryUp();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        if (gameObjectPtr()) gameObjectPtr()->SetActive(false);
    }
}

void MenuOpponentControl::HandleOpponentConfirmed(ApiProxy::LobbyClient::MessagePtr /*message*/,
                                                  std::shared_ptr<Callbacks<void>> callbacks) {
    // The flag is set before the view is touched, so a view initialized later still learns of the
    // confirmation. Success is reported even when there is no setup or this view is already
    // destroyed.
    if (const auto setup = ApiProxy::MatchSetup::Current()) setup->OpponentMatchConfigurationConfirmed = true;
    if (!IsDestroyed()) ShowHurryUp();
    if (callbacks) callbacks->OnSuccess();
}

void MenuOpponentControl::ShowHurryUp() {
    // The light's parent is switched on too, because an active object under an inactive parent
    // stays hidden.
    if (_ledImage.alive() && _ledImage->gameObjectPtr()) {
        _ledImage->gameObjectPtr()->SetActive(true);
        if (auto container = _ledImage->gameObjectPtr()->parent(); container.alive()) container->SetActive(true);
    }
    ShowNotification(HURRY_UP_TEXT, 0.0f, NORMAL_PRIORITY);
}

void MenuOpponentControl::RefreshColors() {
    TrackedPlayerDetailsControl::RefreshColors();
    // Puts the strip back to its default colours, replacing any a notification brought with it.
    if (_notificationBanner.alive())
        GuiExtensions::SetColorShader(_notificationBanner.get(), ColorShader::Hsv, _defaultNotificationBackgroundColor);
    if (_notificationText.alive()) _notificationText->SetColor(_defaultNotificationTextColor);
}

void MenuOpponentControl::DisplayNotification(const Notification& notification) {
    if (_notificationText.alive()) {
        _notificationText->SetText(notification.Message);
        // Both colours are optional; without one, the strip keeps the colour it has at that
        // moment.
        if (notification.TextColor) _notificationText->SetColor(*notification.TextColor);
    }
    if (_notificationBanner.alive() && notification.BackgroundColor)
        GuiExtensions::SetColorShader(_notificationBanner.get(), ColorShader::Hsv, *notification.BackgroundColor);
    SetStripVisible(true);
}

void MenuOpponentControl::HideCurrentNotification() { SetStripVisible(false); }

void MenuOpponentControl::SetStripVisible(bool visible) {
    // With an animator, only its parameter changes and the banner object's active state is left
    // alone.
    if (_notificationAnimator.alive()) _notificationAnimator->SetBool(kVisible, visible);
    // A strip without an animator of its own simply shows and hides.
    else if (_notificationBanner.alive() && _notificationBanner->gameObjectPtr()) _notificationBanner->gameObjectPtr()->SetActive(visible);
}

void MenuOpponentControl::HideNotification() { HideCurrentNotification(); }

void MenuOpponentControl::ShowDetailsBanner() {
    if (!_detailsBanner.alive()) return;
    _detailsBanner->gameObject()->SetActive(true);
    // The canvas stays off until the portrait is loaded, so a half-filled banner isn't seen. If it
    // is loaded already, the callback runs inside this call and the canvas comes straight back on.
    if (_detailBannerCanvas.alive()) _detailBannerCanvas->SetEnabled(false);
    vx::ObjectRef<MenuOpponentControl> self(this);
    _detailsBanner->CallWhenFullyLoaded(
        [self](PlayerBannerControl&) {
            if (!self.alive()) return;
            if (self->_detailBannerCanvas.alive()) self->_detailBannerCanvas->SetEnabled(true);
            if (self->_detailsBannerAnimator.alive()) {
                self->_detailsBannerAnimator->SetEnabled(true);
                self->_detailsBannerAnimator->SetBool(kVisible, true);
            }
            // The background is made 4 units larger than the default canvas in each direction:
            // 1920 by 1080 would give 1924 by 1084.
            if (self->_detailBannerBackground.alive())
                self->_detailBannerBackground->SetSizeDelta(Menu::BaseMenuScene::DefaultCanvasSize() + Engine::Vector2(4.0f, 4.0f));
        },
        true);
}

void MenuOpponentControl::HideDetailsBanner() {
    // Only the animator is told; the banner object stays active and its canvas enabled.
    if (_detailsBannerAnimator.alive()) _detailsBannerAnimator->SetBool(kVisible, false);
}

void MenuOpponentControl::HandleOnDestroy() {
    TrackedPlayerDetailsControl::HandleOnDestroy();
    // Needs the handler still set, so it has to run before ReleaseReferences clears it. The client
    // is looked for first, as it may be gone by the time a scene closes.
    if (_confirmationHandler && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        ApiProxy::LobbyClient::Singleton()->RemoveMessageHandler(BinaryMessageType::OpponentMatchConfigurationConfirmed,
                                                                _confirmationHandler);
}

void MenuOpponentControl::ReleaseReferences() {
    TrackedPlayerDetailsControl::ReleaseReferences();
    _confirmationHandler = {};
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl);
