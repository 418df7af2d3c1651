/*
 * Gathers damage into one running total and shows it as a number that is sized, coloured and
 * finally faded out. AddDamage extends the time window and calls Refresh, which picks the target
 * size and colour and shows or hides the text; Update then moves the size towards its target,
 * fades the number and ends it when the window closes. Hide empties the total, but for a number
 * that is not shown it returns early, which lets small amounts add up unseen.
 */
#include "battle/interface/DamageVisualization.h"

#include "assets/ResourceManager.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarResources.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::DamageType;

// The bar art's colour of a meaning; none while the art is not loaded.
std::optional<Engine::Color> MeaningColor(ProgressBarMeaning meaning) {
    if (!AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) return std::nullopt;
    const auto& resources = AssetsDatabase::ResourceManager::Singleton()->ProgressBarResources;
    if (!resources.alive()) return std::nullopt;
    const auto found = resources->BackgroundBarColors.find(meaning);
    if (found == resources->BackgroundBarColors.end()) return std::nullopt;
    return found->second;
}

// Brightens the three colour channels without clamping and keeps the alpha: the electric fallback
// becomes (0.4, 0.7, 1.1).
Engine::Color Lighter(Engine::Color color) { return {color.r + 0.2f, color.g + 0.2f, color.b + 0.2f, color.a}; }

} // namespace

vx::ObjectRef<DamageVisualization> DamageVisualization::Create(Engine::SceneObject* parent, Engine::Vector2 anchoredPosition) {
    auto object = Engine::SceneObject::Create("DamageVisualization", parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({240.0f, 90.0f});
    rect->SetAnchoredPosition(anchoredPosition);
    auto text = object->AddComponent<Engine::Text>();
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    auto number = object->AddComponent<DamageVisualization>();
    number->_text = text;
    number->_rectTransform = rect;
    text->SetFontSize(static_cast<int>(number->MinFontSize));
    text->SetColor(number->_defaultColor);
    // Matches the initial _shown of false; Show enables the text later.
    text->SetEnabled(false);
    return number;
}

void DamageVisualization::AddDamage(DamageType type, float amount) {
    if (Engine::Mathf::Approximately(amount, 0.0f)) return;
    _validityEnd = Engine::Time::fixedTime() + TimeWindow;
    // Taken once, before any drift, so that Show can put a drifted number back in its place.
    if (!_initialPosition && _rectTransform.alive()) _initialPosition = _rectTransform->anchoredPosition();
    _damage[type] += amount;
    Refresh();
}

void DamageVisualization::Refresh() {
    const float total = _damage.TotalPower();
    // Two hits of 60 show nothing and then 120, because Hide leaves the total of an unshown number
    // alone. If healing takes a shown number below the minimum, Hide clears the total and the
    // count starts anew.
    if (total < MinDamageToShow) {
        Hide();
        return;
    }
    // With the defaults a total of 1050 gives 950 / 1900 = 0.5 and a target size of 16 + 60 * 0.5
    // = 46. The clamp holds the size at the maximum for totals above 2000.
    const float place = std::clamp((total - MinDamageToShow) / (MaxDamageToShow - MinDamageToShow), 0.0f, 1.0f);
    _desiredTextSize = MinFontSize + (MaxFontSize - MinFontSize) * place;
    Show();
    Engine::Color color = _defaultColor;
    switch (_damage.MainDamageType()) {
    case DamageType::Heal: color = MeaningColor(ProgressBarMeaning::Health).value_or(_defaultColor); break;
    case DamageType::Fire: color = Lighter(MeaningColor(ProgressBarMeaning::Fire).value_or(Engine::Color(0.8f, 0.3f, 0.0f))); break;
    case DamageType::Electric:
        color = Lighter(MeaningColor(ProgressBarMeaning::Electric).value_or(Engine::Color(0.2f, 0.5f, 0.9f)));
        break;
    case DamageType::Explosion:
        color = Lighter(MeaningColor(ProgressBarMeaning::Explosion).value_or(Engine::Color(0.8f, 0.6f, 0.0f)));
        break;
    default: break;
    }
    if (_text.alive()) {
        _text->SetText(std::to_string(static_cast<long>(std::lround(total))));
        // Replaces the alpha as well, so fresh damage ends the transparency of a fade already
        // begun.
        _text->SetColor(color);
    }
    _textSizeSmoother.Reset();
}

void DamageVisualization::Show() {
    // A number already on show keeps its current position; the return to the starting place
    // belongs to a new appearance.
    if (_shown) return;
    _shown = true;
    if (_text.alive()) _text->SetEnabled(true);
    if (_initialPosition && _rectTransform.alive()) _rectTransform->SetAnchoredPosition(*_initialPosition);
}

void DamageVisualization::Hide() {
    if (!_shown) return;
    _shown = false;
    _damage.Reset();
    _textSizeSmoother.Reset();
    _textSize = _desiredTextSize = MinFontSize;
    if (_text.alive()) {
        _text->SetEnabled(false);
        _text->SetFontSize(static_cast<int>(MinFontSize));
    }
}

void DamageVisualization::SetColor(Engine::Color color) {
    // Has to run before _defaultColor changes, since the old default is how a number in the impact
    // colour is recognised.
    if (_text.alive() && _text->color() == _defaultColor) _text->SetColor(color);
    _defaultColor = color;
}

void DamageVisualization::Update() {
    const float remaining = _validityEnd - Engine::Time::fixedTime();
    if (!_shown) {
        // Scraps below the smallest shown total expire with their window like a shown number.
        if (remaining < 0.0f && _damage.TotalPower() != 0.0f) _damage.Reset();
        return;
    }
    // Approaches the target over several frames; text size is a whole number, while _textSize
    // keeps the fraction for the next step.
    if (!Engine::Mathf::Approximately(_textSize, _desiredTextSize)) {
        _textSize = _textSizeSmoother.Smooth(_textSize, _desiredTextSize);
        if (_text.alive()) _text->SetFontSize(static_cast<int>(std::lround(_textSize)));
    }
    if (remaining < 0.0f) {
        Hide();
        return;
    }
    // The return above leaves remaining at zero or more, so the share runs from 1 down to 0. At
    // 0.3 seconds left it is 0.3 / 0.75 = 0.4: alpha 0.4 and a drift of 1.5 * 0.6 = 0.9 in this
    // frame, added to the position already reached.
    if (remaining < FadeTime) {
        const float share = remaining / FadeTime;
        if (_text.alive()) {
            Engine::Color color = _text->color();
            color.a = share;
            _text->SetColor(color);
        }
        if (_rectTransform.alive()) _rectTransform->SetAnchoredPosition(_rectTransform->anchoredPosition() + MaxSpeed * (1.0f - share));
    }
}

// Drops the text and transform references if their objects are destroyed; the alive checks
// elsewhere then skip them.
void DamageVisualization::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_text);
    drop.Remap(_rectTransform);
}

} // namespace Vexlings::Game::Battlefield::GUI
