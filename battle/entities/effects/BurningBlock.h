#pragma once
// Fire on a block: a block behaviour added at run time that lives over turns. At each run of its
// side's after-turn effects it chars the block, changes its strength at random, spreads to what
// touches the block (from its second turn end on) and burns the block; it goes out once it is weak.
// Its entry point also sets animals on fire (a direct hit of fire damage).

#include "battle/entities/behaviours/ParticleBasedBlockBehaviour.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

class BurningBlock final : public Engine::ComponentBase<BurningBlock, ParticleBasedBlockBehaviour> {
public:
    static constexpr float SPREAD_TRESHOLD = 0.1f;
    static constexpr float SPREAD_AREA_MULTIPLIER = 2.0f;
    static constexpr float ESTINGUISH_TRESHOLD = 0.025f;

    // Sets the item on fire: an animal takes fire damage of sqrt(intensity) of its durability, a
    // block not immune to fire burns (a new fire, or a stronger one). False for anything else, for a
    // block of fire resistance 1 or more and for a dead animal.
    static bool SetOnFire(DamageableEntity* entity, float fireIntensity);

    // Added to a block in play, never to a template: a copy takes the state as it stands.
    template <class V>
    static void Fields(V& v) {
        ParticleBasedBlockBehaviour::Fields(v);
        v.Kept("TurnsSinceActivation", &BurningBlock::TurnsSinceActivation);
        v.Kept("DefaultIntensity", &BurningBlock::_defaultIntensity);
        v.KeptLink("PhysicalElement", &BurningBlock::_physicalElement);
        v.Kept("FireResistance", &BurningBlock::_fireResistance);
        v.Kept("CurrentIntensity", &BurningBlock::_currentIntensity);
        v.Kept("SpreadMargin", &BurningBlock::_spreadMargin);
    }

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::FireSpreading; }
    MatchEvents EventsToReact() const override { return MatchEvents::StartingTurn | MatchEvents::Endgame; }

    // Grows the fire by (1 - resistance) of a positive amount, or changes it by resistance times a
    // negative one.
    void IncreaseFireIntensity(float amount);
    float CurrentIntensity() const noexcept { return _currentIntensity; }
    void SetCurrentIntensity(float value);
    int TurnsSinceActivation = 0;
    float SpreadMargin() const noexcept { return _spreadMargin; }
    float FireResistance() const noexcept { return _fireResistance; }
    // Puts the fire out: the flames die out and the behaviour goes.
    void Estinguish();

    void OnBeforeStartingTurn() override;
    void OnGameEnded() override { Estinguish(); }

    void ReleaseReferences() override;

protected:
    std::string ParticleSystemName() const override { return "Flames"; }
    void AdjustParticleEffect(Engine::ParticleSystem& particles) override;
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    void Spread(const std::vector<vx::ObjectRef<DamageableEntity>>& touching, float budget);

    float _defaultIntensity = 0.12f;
    vx::ObjectRef<DamageableEntity> _physicalElement;
    float _fireResistance = std::numeric_limits<float>::quiet_NaN();
    float _currentIntensity = 0.0f;
    float _spreadMargin = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
