/*
 * Floats a bubble up from a random spot of the bar's filled width, with opacity and speed both
 * taken from the fill. Initialize has to bind an area before Show can succeed. Show starts a tween
 * whose completion hides the object, so the bubble needs no code per frame.
 */
#include "battle/interface/PowerbarBubble.h"

#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

void PowerbarBubble::Initialize(Engine::Image* displayableArea, const Models::Player* player) {
    if (displayableArea == nullptr) throw vx::ArgumentNullException("displayableArea");
    _displayableArea = vx::ObjectRef<Engine::Image>(displayableArea);
    if (!_initialized) {
        _initialized = true;
        if (const auto area = displayableArea->gameObjectPtr()->GetComponent<Engine::RectTransform>()) _areaWidth = area->rect().width;
        // An eighth of the bubble's own width: a bubble 40 wide keeps 5 clear at both ends of the
        // fill.
        if (const auto own = gameObjectPtr()->GetComponent<Engine::RectTransform>()) _safeMargin = 0.125f * own->rect().width;
    }
    if (!_image.alive() || player == nullptr) return;
    Engine::Color colour = Utils::ExtensionMethods::ToColor(player->MainColor, 255);
    float h = 0.0f, s = 0.0f, v = 0.0f;
    // Only the brightness is raised, so hue and saturation survive: a brightness of 0.3 becomes
    // 0.7.
    Engine::Color::RGBToHSV(colour, h, s, v);
    colour = Engine::Color::HSVToRGB(h, s, std::clamp(v, 0.7f, 1.0f));
    _image->SetColor(colour);
}

bool PowerbarBubble::Show() {
    if (!_displayableArea.alive()) return false;
    const float fill = _displayableArea->fillAmount();
    // With an area 400 wide, a margin of 5 and a fill of 0.5, x falls between 5 and 195. At a fill
    // of 0.02 the upper bound is 3, below the margin, and nothing is shown.
    const float upper = _areaWidth * fill - _safeMargin;
    if (upper < _safeMargin) return false;
    const float x = Engine::Random::Range(_safeMargin, upper);
    // A NaN bound passes the comparison above, since comparing with NaN is false, so the position
    // itself is tested too.
    if (std::isnan(x)) return false;
    auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // Measured from where the fill starts (a horizontal fill's origin 0 is its left edge), so the
    // bubble always rises within what is filled.
    const bool fromLeft = _displayableArea->fillOrigin() == 0;
    rect->SetAnchorMin({fromLeft ? 0.0f : 1.0f, 0.5f});
    rect->SetAnchorMax({fromLeft ? 0.0f : 1.0f, 0.5f});
    const float at = fromLeft ? x : -x;
    rect->SetAnchoredPosition({at, 0.0f});
    auto group = gameObjectPtr()->GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObjectPtr()->AddComponent<Engine::CanvasGroup>();
    const float alpha = 0.02f + 0.23f * fill;
    group->SetAlpha(alpha);
    // Half full gives an alpha of 0.135 and a speed of 0.535, so the float takes about 2.24
    // seconds.
    _speed = 0.07f + 0.93f * fill;
    _fillWhenShown = fill;
    gameObjectPtr()->SetActive(true);
    // A float still running would otherwise keep moving the bubble and hide it before the new
    // float ends.
    Engine::Tweens::Kill(this);
    const vx::ObjectRef<PowerbarBubble> self(this);
    Engine::Tweens::AnchoredMoveTo(*rect, {at, rect->rect().height}, FLOAT_DURATION / _speed)
        ->SetTarget(self)
        .SetUnscaled(true)
        .OnComplete([self] {
            if (self.alive()) self->AnimationFinished();
        });
    return true;
}

void PowerbarBubble::AnimationFinished() { gameObjectPtr()->SetActive(false); }

void PowerbarBubble::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    Engine::Tweens::Kill(this);
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_displayableArea);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::PowerbarBubble);
