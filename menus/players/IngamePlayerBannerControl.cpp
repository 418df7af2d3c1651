/*
 * Moves a battle banner and its notice strip between hidden and open positions, with tweens on
 * unscaled time so that they don't depend on the game's time scale. Initialize puts everything in
 * its starting state, mirrored for the right side, and has ShowInEndgame called once the inner
 * banner has loaded. DisplayNotification and HideCurrentNotification override the base class's
 * notice steps, and both stop the strip's running tweens before starting their own.
 */
#include "menus/players/IngamePlayerBannerControl.h"

#include "menus/players/PlayerBannerControl.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/PlayerExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Engine::TextAnchor;

// The same vertical alignment on the other horizontal end: a mirrored banner's texts start from
// its outer edge as the left one's do.
TextAnchor Mirrored(TextAnchor anchor) {
    // Left anchors swap ends; a centred text looks the same on a mirrored banner, so it is
    // returned unchanged.
    switch (anchor) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    default: return anchor;
    }
}

} // namespace

IngamePlayerBannerControl::IngamePlayerBannerControl() = default;
IngamePlayerBannerControl::~IngamePlayerBannerControl() = default;

void IngamePlayerBannerControl::Initialize(std::shared_ptr<Models::Player> player, Models::ScreenSide side) {
    // The player is copied here, not moved, because the chat check further down still needs it.
    TrackedPlayerDetailsControl::Initialize(player);
    _side = side;
    gameObjectPtr()->SetName(ToString(side) + "Banner");
    auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (side == Models::ScreenSide::RightSide) {
        Engine::Vector3 scale = transform().localScale();
        // Flips the object with all its children. The scale and the positions below are negated
        // from their current values, so this branch expects to run once per banner.
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
        for (const auto& text : gameObjectPtr()->GetComponentsInChildren<Engine::RichText>(true)) {
            // A second flip cancels the parent's: -1 times -1 is 1, so the letters read forwards.
            text->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
            text->SetAlignment(Mirrored(text->alignment()));
        }
        if (rect) {
            // Reflects the anchor across the parent: an x of 0 at the left edge becomes 1 at the
            // right, with y kept. The same point goes to both anchors.
            const Engine::Vector2 anchor{1.0f - rect->anchorMin().x, rect->anchorMin().y};
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
        }
        // Measured from the right edge, the signs turn round: -375 becomes 375 and 150 becomes
        // -150. The strip's positions keep their signs, because it lies inside the flipped object.
        _hiddenPosition = -_hiddenPosition;
        _openPosition = -_openPosition;
    }
    // Puts the banner out of sight before any slide starts, keeping the template's height.
    if (rect) rect->SetAnchoredPosition({_hiddenPosition, rect->anchoredPosition().y});
    // The strip waits, see-through, behind the banner.
    const Engine::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    if (_notificationBanner.alive()) {
        _notificationBanner->SetColor(clear);
        if (auto strip = _notificationBanner->gameObjectPtr()->GetComponent<Engine::RectTransform>())
            strip->SetAnchoredPosition({_notificationClosedPosition, strip->anchoredPosition().y});
    }
    if (_notificationText.alive()) _notificationText->SetColor(clear);
    // Only the logged-in player talks from his banner.
    if (_chatPanel.alive() && !Utils::ExtensionMethods::IsLoggedInUser(player.get())) Engine::Destroy(_chatPanel->gameObjectPtr());
    if (_banner.alive()) {
        // Loading may finish after this banner is destroyed, so the callback holds a reference it
        // can test, not a bare pointer.
        const vx::ObjectRef<IngamePlayerBannerControl> self(this);
        _banner->CallWhenFullyLoaded(
            [self](PlayerBannerControl&) {
                if (self.alive()) self->ShowInEndgame();
            },
            true);
    }
}

void IngamePlayerBannerControl::MoveX(Engine::RectTransform& rect, float x, float duration) {
    // The target takes the present y, so just the horizontal position changes.
    Engine::Tweens::AnchoredMoveTo(rect, {x, rect.anchoredPosition().y}, duration)->SetUnscaled(true);
}

void IngamePlayerBannerControl::ShowInEndgame() {
    if (auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>()) MoveX(*rect, _openPosition, SLIDE_IN_TIME);
}

void IngamePlayerBannerControl::Hide() {
    // Stops a slide-in still under way, which would pull against the slide out.
    Engine::Tweens::Kill(gameObjectPtr());
    Engine::Vector3 to = transform().localPosition();
    // The scale's sign picks the direction: 1 moves the banner 400 to the left, -1 moves it 400 to
    // the right.
    to.x -= HIDE_DISTANCE * transform().localScale().x;
    Engine::Tweens::LocalMoveTo(*gameObjectPtr(), to, HIDE_TIME)->SetUnscaled(true);
}

// Passes the shown notice to the base class's overload instead of calling HideCurrentNotification
// directly. The name is qualified because this method hides the inherited one.
void IngamePlayerBannerControl::HideNotification() { TrackedPlayerDetailsControl::HideNotification(CurrentNotification()); }

void IngamePlayerBannerControl::DisplayNotification(const Notification& notification) {
    if (_notificationText.alive()) {
        _notificationText->SetText(notification.Message);
        if (notification.TextColor) _notificationText->SetColor(*notification.TextColor);
    }
    if (!_notificationBanner.alive()) return;
    if (notification.BackgroundColor)
        GuiExtensions::SetColorShader(_notificationBanner.get(), ColorShader::Hsv, *notification.BackgroundColor);
    // Both the image and its object are cleared, so an unfinished closing can't work against the
    // opening.
    Engine::Tweens::Kill(_notificationBanner.get());
    Engine::Tweens::Kill(_notificationBanner->gameObjectPtr());
    Engine::Tweens::FadeTo(*_notificationBanner, 1.0f, NOTIFICATION_APPEAR_TIME)->SetUnscaled(true);
    if (auto strip = _notificationBanner->gameObjectPtr()->GetComponent<Engine::RectTransform>())
        MoveX(*strip, _notificationOpenPosition, NOTIFICATION_APPEAR_TIME);
}

void IngamePlayerBannerControl::HideCurrentNotification() {
    if (!_notificationBanner.alive()) return;
    // An opening cut short closes from wherever the strip has got to, and in 0.1 seconds against
    // 0.25 for opening.
    Engine::Tweens::Kill(_notificationBanner.get());
    Engine::Tweens::Kill(_notificationBanner->gameObjectPtr());
    Engine::Tweens::FadeTo(*_notificationBanner, 0.0f, NOTIFICATION_DISAPPEAR_TIME)->SetUnscaled(true);
    if (auto strip = _notificationBanner->gameObjectPtr()->GetComponent<Engine::RectTransform>())
        MoveX(*strip, _notificationClosedPosition, NOTIFICATION_DISAPPEAR_TIME);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::IngamePlayerBannerControl);
