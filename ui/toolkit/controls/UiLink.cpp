/*
 * Draws an animated connection between two interface items: a circle at each end and a line that
 * fills between them. Initialize stores the items and lays the link out once; Show then grows the
 * start circle, the line and the end circle in turn, and Hide shrinks them again. While shown,
 * items marked as included are children of their circles, and Hide returns them to the parents
 * recorded during layout. Callbacks that run later hold a weak reference and check _visible, so
 * one that arrives after Hide or destruction does nothing.
 */
#include "ui/toolkit/controls/UiLink.h"

#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Utils::Coroutines::Async;

constexpr float kRadiansToDegrees = 57.29578f;

void ScaleTo(const vx::ObjectRef<Engine::Image>& circle, float scale, float time, float delay = 0.0f,
             Engine::Tween::Callback onComplete = {}) {
    if (!circle.alive()) return;
    auto tween = Engine::Tweens::ScaleTo(*circle->gameObject(), Engine::Vector3(scale, scale, 1.0f), time);
    if (delay > 0.0f) tween->SetDelay(delay);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void SetScale(const vx::ObjectRef<Engine::Image>& circle, float scale) {
    if (circle.alive()) circle->transform().SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
}

// Scale tweens are started on the circle's scene object rather than on its image, so both are
// tried as targets. With complete set, a tween jumps to its end; otherwise it stops where it is.
void KillTweens(const vx::ObjectRef<Engine::Image>& image, bool complete) {
    if (!image.alive()) return;
    Engine::Tweens::Kill(image->gameObjectPtr(), complete);
    Engine::Tweens::Kill(image.get(), complete);
}

} // namespace

void UiLink::Initialize(vx::ObjectRef<Engine::RectTransform> startItem, vx::ObjectRef<Engine::RectTransform> endItem,
                        std::optional<float> startRadiusValue, std::optional<float> endRadiusValue,
                        bool includeStartItem, bool includeEndItem, Engine::Vector2 startItemOffset,
                        Engine::Vector2 endItemOffset) {
    // Both items are checked before anything is stored, so a throw leaves the link as it was.
    if (!startItem.alive()) throw vx::ArgumentNullException("startItem");
    if (!endItem.alive()) throw vx::ArgumentNullException("endItem");
    _start.rect = std::move(startItem);
    _end.rect = std::move(endItem);
    if (startRadiusValue) startRadius = *startRadiusValue;
    if (endRadiusValue) endRadius = *endRadiusValue;
    StartItemOffset = startItemOffset;
    EndItemOffset = endItemOffset;
    _start.included = includeStartItem;
    _end.included = includeEndItem;
    EnsureInitialization();
}

// Finds the item's pivot in the reference's space by way of a temporary child: it is anchored on
// the pivot with no offset, moved under the reference with its world position kept, and read
// there. It is destroyed at once, so no stray child stays in the hierarchy.
Engine::Vector2 UiLink::PositionIn(const Engine::RectTransform& item, Engine::SceneObject& reference) {
    auto temp = Engine::SceneObject::Create("Temp", item.gameObjectPtr());
    auto rect = temp->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(item.pivot());
    rect->SetAnchorMax(item.pivot());
    rect->SetAnchoredPosition({});
    temp->SetParent(&reference, true);
    const Engine::Vector2 position = rect->anchoredPosition();
    Engine::DestroyImmediate(temp);
    return position;
}

// Lays the link out the first time both items are alive and the object has a parent. Until then it
// returns with nothing changed, so Show and SetColor can call it again.
void UiLink::EnsureInitialization() {
    if (_initialized || !_start.rect.alive() || !_end.rect.alive()) return;
    auto self = GetComponent<Engine::RectTransform>();
    Engine::SceneObject* reference = gameObjectPtr()->parentPtr();
    if (!self.alive() || !reference) return;
    _initialized = true;
    // Parents and scales are recorded before any item is pulled into a circle, as GiveBack relies
    // on them.
    for (Item* item : {&_start, &_end}) {
        if (!item->included) continue;
        item->formerContainer = item->rect->gameObject()->parent();
        item->formerScale = item->rect->transform().localScale();
    }
    const Engine::Vector2 from = PositionIn(*_start.rect, *reference) + StartItemOffset;
    const Engine::Vector2 to = PositionIn(*_end.rect, *reference) + EndItemOffset;
    const Engine::Vector2 direction = to - from;
    // The link is a bar centred between the two points and turned along them. From (0, 0) to (30,
    // 40) it is 50 long, centred at (15, 20) and turned by about 53 degrees.
    self->SetSizeDelta({direction.magnitude(), self->sizeDelta().y});
    self->SetAnchoredPosition((from + to) * 0.5f);
    self->transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(direction.y, direction.x) * kRadiansToDegrees});

    if (startCircle.alive()) startCircle->GetComponent<Engine::RectTransform>()->SetSizeDelta({2 * startRadius, 2 * startRadius});
    if (endCircle.alive()) endCircle->GetComponent<Engine::RectTransform>()->SetSizeDelta({2 * endRadius, 2 * endRadius});
    if (link.alive()) {
        if (link->gameObject()->childCount() > 0) _linkPattern = link->gameObject()->GetChild(0)->GetComponent<Engine::Image>();
        auto line = link->GetComponent<Engine::RectTransform>();
        // Only nine tenths of each radius is left out, so the line reaches slightly under the
        // circles; a radius of 20 gives an inset of 18.
        line->SetOffsetMin({0.9f * startRadius, line->offsetMin().y});
        line->SetOffsetMax({-0.9f * endRadius, line->offsetMax().y});
        if (_linkPattern.alive() && _linkPattern->sprite().alive()) {
            const float height = _linkPattern->sprite()->rect().height;
            line->SetSizeDelta({line->sizeDelta().x, height});
        }
        link->SetFillAmount(0.0f);
    }
    SetScale(startCircle, 0.0f);
    SetScale(endCircle, 0.0f);
    // Activated last, when the circles are at zero scale and the line is empty, so nothing shows
    // before Show.
    gameObject()->SetActive(true);
}

// Keeps the item's world placement; from here on it scales with the circle, which is why Show
// calls this only when the circle has grown.
void UiLink::PullIn(Item& item, const vx::ObjectRef<Engine::Image>& circle) {
    if (item.included && item.rect.alive() && circle.alive()) item.rect->gameObject()->SetParent(circle->gameObjectPtr(), true);
}

void UiLink::GiveBack(Item& item) {
    if (!item.included || !item.rect.alive() || !item.formerContainer.alive()) return;
    item.rect->gameObject()->SetParent(item.formerContainer, true);
    // Changing parents with the world placement kept can alter the local scale, so the recorded
    // one is put back.
    item.rect->transform().SetLocalScale(item.formerScale);
}

void UiLink::Show() {
    EnsureInitialization();
    _visible = true;
    KillTweens(startCircle, true);
    KillTweens(endCircle, true);
    SetScale(startCircle, 0.0f);
    SetScale(endCircle, 0.0f);
    if (link.alive()) link->SetFillAmount(0.0f);
    vx::ObjectRef<UiLink> self(this);
    // The line starts to fill only when the start circle is full size, 0.2 seconds in.
    ScaleTo(startCircle, 1.0f, 0.2f, 0.0f, [self] {
        if (!self.alive() || !self->_visible) return;
        if (self->link.alive()) GuiExtensions::ChangeFillOvertime(self->link.get(), 1.0f, 0.25f, Engine::Ease::InOutSine);
        self->PullIn(self->_start, self->startCircle);
    });
    // The end circle runs on its own delay in unscaled time and does not wait for the line. Hide
    // does not cancel this call; the _visible check stops it.
    Async::Call(kEndCircleDelay, Async::Action([self] {
                    if (!self.alive() || !self->_visible) return;
                    ScaleTo(self->endCircle, 1.0f, 0.15f, 0.0f, [self] {
                        if (self.alive() && self->_visible) self->PullIn(self->_end, self->endCircle);
                    });
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void UiLink::Hide() {
    if (!_initialized) return;
    // Cleared before the tweens are killed, so no pending callback pulls an item back into a
    // circle.
    _visible = false;
    KillTweens(startCircle, false);
    KillTweens(endCircle, false);
    KillTweens(link, false);
    ScaleTo(endCircle, 0.0f, 0.2f);
    if (link.alive()) GuiExtensions::ChangeFillOvertime(link.get(), 0.0f, 0.1f, Engine::Ease::InOutSine);
    // Starts 0.1 seconds late, once the line has emptied, so the link withdraws towards its start.
    ScaleTo(startCircle, 0.0f, 0.2f, 0.1f);
    // Items leave the circles right away instead of shrinking with them.
    GiveBack(_start);
    GiveBack(_end);
}

void UiLink::SetColor(Engine::Color color) {
    // The pattern image is looked up during layout, so this must come before the loop or it would
    // miss the colour.
    EnsureInitialization();
    for (const auto& image : {startCircle, endCircle, _linkPattern})
        if (image.alive()) image->SetColor(color);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::UiLink);
