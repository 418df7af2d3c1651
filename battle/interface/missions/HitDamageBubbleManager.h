#pragma once
// The damage bubbles of one screen side: receives every damage that side's fortress takes, keeps
// one open bubble per damage type, pushes its bubbles apart and, when one closes, plays its yell and
// sends its damage into the mission panel's rows. Nothing shows during a replay. Looks only.

#include "battle/interface/missions/HitDamageBubble.h"
#include "battle/entities/damage/Damage.h"
#include "models/match/ScreenSide.h"
#include "utils/geometry/Margins.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <map>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionPanel;

class HitDamageBubbleManager : public Engine::ComponentBase<HitDamageBubbleManager> {
public:
    // The manager of a screen side under the battle canvas object `parent`.
    static vx::ObjectRef<HitDamageBubbleManager> Create(Engine::SceneObject* parent, Models::ScreenSide side);

    // Seconds (unscaled) a bubble stays open after its last damage.
    float SlidingExpirationTime = 3.0f;
    // Canvas units by which overlapping bubbles move apart in a frame at most.
    float OverlapAdjustSpeed = 5.0f;
    // Canvas units added to the margin on the logged-in player's side, where the mission panel sits.
    float MissionRecapWidth = 300.0f;
    Utils::Margins Margins{150.0f, 300.0f, 150.0f, 200.0f};
    // Ordered from the highest threshold: the first at or below a closing total plays.
    std::map<float, vx::ObjectRef<Engine::AudioClip>, std::greater<float>> DamageYells;

    Models::ScreenSide Side() const noexcept { return _side; }
    const vx::ObjectRef<Core::Opponent>& Owner() const noexcept { return _owner; }
    // The panel the closing bubbles feed.
    void Initialize(IngameMissionPanel* missionsPanel);
    IngameMissionPanel* MissionsPanel() const;

    // The manager exists and no replay is shown.
    bool IsActive() const;
    void AddDamage(Engine::Vector2 worldPosition, Core::Damage damage, Models::DamageTarget target);
    // The open bubble of the type, a new one when it has closed; none while the detailed mission
    // recap is switched off.
    HitDamageBubble* GetBubble(Models::DamageType type);
    // The canvas position of the bubble, pushed away from the other open ones.
    Engine::Vector2 AvoidOverlapping(const HitDamageBubble& bubble);
    static float GetPushDirection(float a, float b, Models::DamageType typeA, Models::DamageType typeB);
    void PlaySound(float totalDamage);
    // The yell rule of damage displays: only for the logged-in player's own shot, the first of
    // `yells` at or below the total plays, each entry passed 0.15 quieter.
    static void PlayYell(const std::map<float, vx::ObjectRef<Engine::AudioClip>, std::greater<float>>& yells, float totalDamage);
    void TriggerMissionProgressAddition(HitDamageBubble& bubble);

    void ReleaseReferences() override;

private:
    void EnsureInitialized();

    Models::ScreenSide _side = Models::ScreenSide::LeftSide;
    vx::ObjectRef<Core::Opponent> _owner;
    vx::ObjectRef<IngameMissionPanel> _missionsPanel;
    std::map<Models::DamageType, vx::ObjectRef<HitDamageBubble>> _activeBubbles;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
