#pragma once
// One floating number of the damage of one type that a side takes while a shot resolves: made
// hidden at the first damage, shown once its total reaches its threshold, growing with the total,
// open while damage keeps coming and closing a few seconds after the last one or when the attack
// ends. Its closing feeds the in-match mission rows with the damage it gathered. Looks only.

#include "battle/core/MatchStatuses.h"
#include "battle/entities/damage/TotalDamage.h"
#include "battle/interface/missions/IMissionProgressAdditionSpawner.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/DamageType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <memory>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class TurnDetails;
}

namespace Vexlings::Game::Battlefield::GUI {

class HitDamageBubbleManager;

class HitDamageBubble : public Engine::ComponentBase<HitDamageBubble>, public IMissionProgressAdditionSpawner {
public:
    // World units above the hardest hit at which the bubble first stands.
    static constexpr float VerticalOffset = 6.0f;
    // The share of a bubble's box that counts when testing overlap.
    static constexpr float TextAreaPercentSize = 0.6f;

    // A hidden bubble under the manager.
    static vx::ObjectRef<HitDamageBubble> Create(HitDamageBubbleManager& manager, Models::DamageType type);

    Models::DamageType DamageType = Models::DamageType::Impact;
    std::shared_ptr<Core::TurnDetails> Turn;
    Core::MatchStatuses TurnStatus = Core::MatchStatuses::Turn;
    Core::TotalDamage Damage{Models::ScreenSide::LeftSide};
    bool CanBeIncreased = true;

    void Initialize(Models::DamageType type, HitDamageBubbleManager& manager);
    void AddDamage(Engine::Vector2 worldPosition, float damage, Models::DamageTarget target);
    void Refresh();
    // The attack ended: the bubble closes now.
    void StopReceivingDamage();

    bool IsShown() const noexcept { return _shown; }
    Engine::Vector2 TargetWorldPosition() const noexcept { return _targetWorldPosition; }
    float CurrentTotalDamage() const noexcept { return _currentTotalDamage; }
    float MinDamageThreshold() const noexcept { return _minDamageThreshold; }
    // The text scale of the total: 0.6 to 0.75 over 0..5000 (0..100 for healing).
    float CurrentDamageScale() const;
    Engine::Vector2 CurrentSize() const;
    const vx::ObjectRef<Engine::Text>& NumberText() const noexcept { return _text; }

    Engine::RectTransform* CanvasPosition() const override;
    bool TryGetAffectingAmount(const IngameMissionRecap& mission, float& amount, MissionProgressAdditionIcon& iconType) const override;

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void Place();
    void Close();
    void SubscribeAttackEnded(bool subscribe);

    vx::ObjectRef<Engine::Text> _text;
    vx::ObjectRef<Engine::RectTransform> _rect;
    vx::ObjectRef<HitDamageBubbleManager> _manager;
    float _highestReceivedDamage = 0.0f;
    float _minDamageThreshold = 10.0f;
    float _validityEnd = 0.0f;
    Engine::Vector2 _targetWorldPosition;
    float _currentTotalDamage = 0.0f;
    bool _shown = false;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
