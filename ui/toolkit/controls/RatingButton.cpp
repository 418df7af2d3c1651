/*
 * Turns a press into a rating and a rating into a fill amount. OnPointerDown measures how far
 * along the background the press landed and hands that share of the maximum to SetCurrentValue,
 * where the rating is limited, stored, redrawn and announced. RefreshVisibility does the reverse,
 * dividing the rating by the same maximum, so the fill ends where the press was unless limits or
 * steps moved it.
 */
#include "ui/toolkit/controls/RatingButton.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/ValueHelpers.h"
#include "utils/extensions/EventExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiRaycaster.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

void RatingButton::ReleaseReferences() {
    Engine::ComponentBase<RatingButton>::ReleaseReferences();
    ValueChanged.Clear();
}

void RatingButton::Awake() {
    // The filled image lies over the background and must let presses through, since only the
    // background is measured.
    if (_backgroundImage.alive()) _backgroundImage->SetRaycastTarget(true);
    if (_filledImage.alive()) _filledImage->SetRaycastTarget(false);
    RefreshVisibility();
}

void RatingButton::SetCurrentValue(std::optional<float> value) {
    if (value) {
        float v = std::clamp(*value, _minValue, _maxValue);
        // With a step of 1, a press worth 3.2 becomes 4. An empty value skips both limits and
        // steps and clears the rating.
        if (_useFixedSteps && _stepSize > 0)
            v = std::ceil(v / static_cast<float>(_stepSize)) * static_cast<float>(_stepSize);
        value = v;
    }
    if (value && _currentValue && *value == *_currentValue) return;
    // Stored and redrawn before the event, so listeners read the new rating.
    _currentValue = value;
    RefreshVisibility();
    Utils::ExtensionMethods::SafeInvoke(ValueChanged, this);
}

void RatingButton::RefreshVisibility() {
    if (_backgroundImage.alive()) {
        Engine::Color color = _backgroundImage->color();
        color.a = _currentValue ? 1.0f : _fadedAlpha;
        _backgroundImage->SetColor(color);
    }
    if (!_filledImage.alive()) return;
    _filledImage->gameObjectPtr()->SetActive(_currentValue.has_value());
    if (_currentValue) _filledImage->SetFillAmount(*_currentValue / _maxValue);
}

void RatingButton::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!_backgroundImage.alive() || !_filledImage.alive()) return;
    const auto rect = _backgroundImage->gameObjectPtr()->GetComponent<Engine::RectTransform>();
    Engine::Vector2 local;
    if (!rect || !Engine::UiRaycaster::ScreenPointToLocalPointInRectangle(*rect, eventData.position, local)) return;
    const Engine::Rect area = rect->rect();
    // Local coordinates count from the pivot, so area.x is negative for a centred one. In a 200
    // wide area starting at -100, a press at 20 gives (20 + 100) / 200 = 0.6, or 3 of 5.
    if (local.x < area.x || local.x > area.xMax() || local.y < area.y || local.y > area.yMax()) return;
    float ratio = 0.0f;
    switch (_filledImage->fillMethod()) {
    case Engine::Image::FillMethod::Horizontal:
        ratio = (_filledImage->fillOrigin() == 0 ? local.x - area.x : area.xMax() - local.x) / area.width;
        break;
    case Engine::Image::FillMethod::Vertical:
        ratio = (_filledImage->fillOrigin() == 0 ? local.y - area.y : area.yMax() - local.y) / area.height;
        break;
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(static_cast<int>(_filledImage->fillMethod()));
    }
    SetCurrentValue(_maxValue * ratio);
    // One press uses up the request; a press that returned earlier leaves it waiting.
    if (_proceedWithHintsOnClick) {
        Riruva::ProceedAfterExternalEvent();
        _proceedWithHintsOnClick = false;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::RatingButton);
