#pragma once
// An electric shock on a block: a block behaviour added at run time that lives within one turn. A
// fixed number of physics steps after it arrives it passes itself on to what touches the block and
// damages the block; whatever collides with the block is shocked too; it ends at the next run of its
// side's after-turn effects. Its entry point also shocks animals directly.

#include "battle/entities/behaviours/ParticleBasedBlockBehaviour.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "runtime/FixedStepPeriodicOperation.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

class ShockedBlock final : public Engine::ComponentBase<ShockedBlock, ParticleBasedBlockBehaviour> {
public:
    static constexpr float SPREAD_TRESHOLD = 0.1f;
    // Physics frames between the shock's arrival and its passing on.
    static constexpr int PROPAGATION_DELAY = 45;

    // Shocks the item: a living animal takes electric damage of `intensity` of its durability, a
    // block not immune to electricity is shocked (or shocked harder). False for anything else and
    // for a block of electric resistance 1 or more. Inside the physics world's updates only
    // (InvalidOperationException otherwise).
    static bool Shock(DamageableEntity* entity, float shockIntensity);

    // Added to a block in play, never to a template: a copy takes the state as it stands.
    template <class V>
    static void Fields(V& v) {
        ParticleBasedBlockBehaviour::Fields(v);
        v.Kept("SpreadMargin", &ShockedBlock::_spreadMargin);
        v.KeptLink("PhysicalElement", &ShockedBlock::_physicalElement);
        v.Kept("TimeToPropagate", &ShockedBlock::_timeToPropagate);
        v.Kept("ElectricResistance", &ShockedBlock::_electricResistance);
        v.Kept("CurrentIntensity", &ShockedBlock::_currentIntensity);
    }

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::ShockEnds; }
    MatchEvents EventsToReact() const override { return MatchEvents::StartingTurn; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;

    // Takes (1 - resistance) of the amount when that is above the present intensity, and starts a
    // propagation when none is pending. Inside the physics world's updates only.
    void PropagateShockIntensity(float amount);
    float CurrentIntensity() const noexcept { return _currentIntensity; }
    void SetCurrentIntensity(float value);
    float ElectricResistance() const noexcept { return _electricResistance; }
    bool IsPropagationPending() const noexcept { return _timeToPropagate.has_value(); }

    // The shock ends with the turn.
    void OnBeforeStartingTurn() override;

    void ReleaseReferences() override;

protected:
    std::string ParticleSystemName() const override { return "ElectricSparks"; }
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    void PropagateOnCollision(std::shared_ptr<CollisionDetector::CollisionDetails> details);

    float _spreadMargin = 0.3f;
    vx::ObjectRef<DamageableEntity> _physicalElement;
    std::optional<Utils::FixedStepPeriodicOperation> _timeToPropagate;
    float _electricResistance = std::numeric_limits<float>::quiet_NaN();
    float _currentIntensity = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
