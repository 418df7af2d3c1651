/*
 * Collects hits into one flash. AddDamage sums the amounts by type, shifts _targetWorldPosition
 * and pushes _validityEnd on; once fixed time has passed that end, Update has FlashGatheredDamage
 * show the text, play the yell and clear what was gathered. _displayedTexts and
 * _displayedPositions are parallel lists in which an index means the same flash, so an insertion
 * or removal has to touch both.
 */
#include "battle/interface/HitDamageVisualization.h"

#include "battle/interface/missions/HitDamageBubbleManager.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "ui/toolkit/TextStyle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/types/Enum.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::DamageType;

// The order of the lines before sorting, kept among equal amounts.
constexpr std::array<DamageType, 5> LINE_ORDER{DamageType::Fire, DamageType::Electric, DamageType::Explosion,
                                               DamageType::Impact, DamageType::Heal};

// Healing counts for much more than its points: a heal of 20 flashes like a hit of 600.
constexpr float HEAL_WEIGHT = -30.0f;

} // namespace

const Utils::Margins HitDamageVisualization::MARGINS{150.0f, 400.0f, 150.0f, 200.0f};

vx::ObjectRef<HitDamageVisualization> HitDamageVisualization::Create(Engine::SceneObject* parent) {
    auto object = Engine::SceneObject::Create("HitDamageVisualization", parent);
    object->AddComponent<Engine::RectTransform>();
    return object->AddComponent<HitDamageVisualization>();
}

void HitDamageVisualization::AddDamage(Engine::Vector2 worldPosition, Core::Damage damage) {
    if (Engine::Mathf::Approximately(damage.Amount, 0.0f)) return;
    // Each hit moves the end: with 3 seconds, hits at 10 and 12 flash together after 15, and hits
    // that keep coming faster than that put the flash off.
    _validityEnd = Engine::Time::fixedTime() + _slidingExpirationTime;
    // Read before the new amount goes into _damage below, or the hit would weigh twice. With 30
    // gathered at x = 0, a hit of 10 at x = 4 gives (0 * 30 + 4 * 10) / 40 = 1.
    const float gathered = _damage.TotalPower();
    const float weight = gathered + damage.Amount;
    // A weighted mean by amount; amounts that cancel out leave nothing to weigh by.
    if (gathered == 0.0f || weight == 0.0f) _targetWorldPosition = worldPosition;
    else _targetWorldPosition = (_targetWorldPosition * gathered + worldPosition * damage.Amount) / weight;
    _damage[damage.Type] += damage.Amount;
}

void HitDamageVisualization::PlaySound(float totalDamage) { HitDamageBubbleManager::PlayYell(_damageYells, totalDamage); }

std::string HitDamageVisualization::FlashText(const Models::DamageDistribution& damage) {
    std::vector<std::pair<float, std::string>> lines;
    for (const DamageType type : LINE_ORDER) {
        if (damage[type] == 0.0f) continue;
        // The sign is dropped, so only the style tells a heal from a hit: Fire 20, Impact 55 and
        // Heal -20 give 55, then 20 for Fire, then 20 for Heal.
        const float amount = std::abs(damage[type]);
        // The style is found by the damage type's name, so a type in LINE_ORDER needs a TextStyle
        // of the same name.
        const TextStyle style = vx::ParseEnum<TextStyle>(ToString(type));
        lines.emplace_back(amount, GuiExtensions::ApplyTextStyle(std::to_string(std::lround(amount)), style));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string text;
    for (const auto& [amount, line] : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

bool HitDamageVisualization::HasPendingDamage() const {
    // Each type is tested instead of the total, as a hit of 20 and a heal of 20 could cancel out
    // and would never be flashed.
    return std::any_of(LINE_ORDER.begin(), LINE_ORDER.end(), [this](DamageType type) { return _damage[type] != 0.0f; });
}

void HitDamageVisualization::FlashGatheredDamage() {
    const float total = _damage.TotalPower();
    // The weighed value drives only the intensity and the yell; the text shows the real amounts.
    const float weighed = _damage[DamageType::Heal] != 0.0f ? total * HEAL_WEIGHT : total;
    const float intensity = _damageIntensityRange.GetOutput(weighed);
    const Engine::Vector3 at(_targetWorldPosition.x, _targetWorldPosition.y, 0.0f);
    if (auto flash = SpecialEffectManager::Play<FlashTextEffect>(FlashText(_damage), at, intensity); flash.alive()) {
        _displayedTexts.push_back(std::move(flash));
        _displayedPositions.push_back(_targetWorldPosition);
    }
    PlaySound(weighed);
    _targetWorldPosition = {};
    // Cleared even when no flash could be played, or Update would try again at every call.
    _damage.Reset();
}

void HitDamageVisualization::Update() {
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _displayedTexts.size(); i-- > 0;) {
        const auto& flash = _displayedTexts[i];
        if (!flash.alive() || flash->Available() || !flash->gameObjectPtr()->activeSelf()) {
            _displayedTexts.erase(_displayedTexts.begin() + static_cast<std::ptrdiff_t>(i));
            _displayedPositions.erase(_displayedPositions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Converted again at each update, so the flash stays over its world point when the view
        // moves.
        if (const auto rect = flash->GetComponent<Engine::RectTransform>(); rect.alive())
            rect->SetAnchoredPosition(Utils::Geometry2dExtensions::WorldToCanvas(_displayedPositions[i], {}, MARGINS));
    }
    if (HasPendingDamage() && Engine::Time::fixedTime() > _validityEnd) FlashGatheredDamage();
}

void HitDamageVisualization::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    // Entries are kept in the list even if their flash is gone: Update removes them together with
    // their positions.
    for (auto& flash : _displayedTexts) drop.Remap(flash);
    for (auto& [threshold, clip] : _damageYells) drop.Remap(clip);
}

} // namespace Vexlings::Game::Battlefield::GUI
