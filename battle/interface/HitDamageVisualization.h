#pragma once
// A per-hit damage display: gathers the damage received within a short sliding window, then flashes
// the amounts of each damage type, largest first, at the hit position weighted by amount, and keeps
// its flashes over their world points inside the screen's margins. Looks only: nothing here reaches
// the simulation.

#include "battle/entities/damage/Damage.h"
#include "models/staticdata/DamageDistribution.h"
#include "utils/geometry/Margins.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield {
class FlashTextEffect;
}

namespace Vexlings::Game::Battlefield::GUI {

class HitDamageVisualization : public Engine::ComponentBase<HitDamageVisualization> {
public:
    // Canvas units the flashes keep from the screen's borders.
    static const Utils::Margins MARGINS;

    // The display's object under the battle canvas object `parent`.
    static vx::ObjectRef<HitDamageVisualization> Create(Engine::SceneObject* parent);

    // Gathers damage (healing negative) hit at `worldPosition`; about 0 is ignored.
    void AddDamage(Engine::Vector2 worldPosition, Core::Damage damage);
    // The yell of a hit of that total, for the logged-in player's own shot only.
    void PlaySound(float totalDamage);

    // The lines a flash shows for `damage`: the amount of each type in its text style, largest
    // first, types of equal amounts in the types' order.
    static std::string FlashText(const Models::DamageDistribution& damage);

    const Models::DamageDistribution& Gathered() const noexcept { return _damage; }
    Engine::Vector2 TargetWorldPosition() const noexcept { return _targetWorldPosition; }
    const std::vector<vx::ObjectRef<FlashTextEffect>>& DisplayedTexts() const noexcept { return _displayedTexts; }

    void Update() override;
    void ReleaseReferences() override;

private:
    bool HasPendingDamage() const;
    void FlashGatheredDamage();

    Models::DamageDistribution _damage;
    // Seconds of fixed-step time the window stays open after the last damage.
    float _slidingExpirationTime = 3.0f;
    // Total damage to flash intensity.
    Utils::MinMaxRange _damageIntensityRange{100.0f, 2000.0f, 0.0f, 2.0f};
    float _validityEnd = 0.0f;
    Engine::Vector2 _targetWorldPosition;
    std::vector<vx::ObjectRef<FlashTextEffect>> _displayedTexts;
    std::vector<Engine::Vector2> _displayedPositions;
    // From the highest threshold: the first at or below a total plays.
    std::map<float, vx::ObjectRef<Engine::AudioClip>, std::greater<float>> _damageYells;
};

} // namespace Vexlings::Game::Battlefield::GUI
