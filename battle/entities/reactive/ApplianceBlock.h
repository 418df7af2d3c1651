#pragma once
// An electrical appliance in a fortress: as it breaks it throws sparks and may shock what touches
// it (the worse it is and the harder the hit, the likelier and the stronger), fewer times in a turn
// the more it has shocked already; destroyed, it may explode or shake itself apart. Its chances are
// drawn from the match's random numbers.

#include "battle/entities/behaviours/ParticleBasedBlockBehaviour.h"
#include "battle/entities/damage/Damage.h"
#include "battle/entities/reactive/VibratingBlock.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/types/ObjectRef.h"

#include <cstdint>

namespace Engine {
class AssetField;
}

namespace Vexlings::Game::Battlefield::Core {

class ApplianceBlock : public Engine::ComponentBase<ApplianceBlock, ParticleBasedBlockBehaviour> {
public:
    enum class DestructionEffect : std::uint8_t { None = 0, Explode = 1, Vibrate = 2 };

    ApplianceBlock() = default;

    DestructionEffect _destructionEffect = DestructionEffect::None;
    float _explosionPower = 0.28f;
    // By durability ratio: the sparks, the chance of a shock and its intensity.
    Utils::MinMaxRange _sparksIntensity{0.5f, 0.0f, 0.0f, 0.08f};
    Utils::MinMaxRange _shockProbability{0.5f, 0.0f, 0.0f, 1.0f};
    Utils::MinMaxRange _shockIntensity{0.5f, 0.0f, 0.05f, 0.25f};
    // By the hit's damage: factors on that chance and that intensity.
    Utils::MinMaxRange _shockProbabilityMultiplierBasedOnHitDamage{50.0f, 10.0f, 1.0f, 0.1f};
    Utils::MinMaxRange _shockIntensityMultiplierBasedOnHitDamage{200.0f, 10.0f, 3.0f, 0.5f};

    template <class V>
    static void Fields(V& v) {
        ParticleBasedBlockBehaviour::Fields(v);
        v.Value("DestructionEffect", &ApplianceBlock::_destructionEffect, &ReadDestructionEffect);
        v.Value("ExplosionPower", &ApplianceBlock::_explosionPower);
        v.Kept("SparksIntensity", &ApplianceBlock::_sparksIntensity);
        v.Kept("ShockProbability", &ApplianceBlock::_shockProbability);
        v.Kept("ShockIntensity", &ApplianceBlock::_shockIntensity);
        v.Kept("ShockProbabilityMultiplierBasedOnHitDamage", &ApplianceBlock::_shockProbabilityMultiplierBasedOnHitDamage);
        v.Kept("ShockIntensityMultiplierBasedOnHitDamage", &ApplianceBlock::_shockIntensityMultiplierBasedOnHitDamage);
    }
    static void ReadDestructionEffect(const Engine::AssetField& field, DestructionEffect& effect);

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::None; }
    MatchEvents EventsToReact() const override { return MatchEvents::None; }

    // After each damage applied to the block.
    virtual void HandleDamageReceived(DamageableEntity* entity, Core::Damage damage);
    void ResetShockCount();
    void AdjustSparksIntensity();
    // The block turns invulnerable and its vibrating block shakes it apart, then destroys it.
    void VibrateOnDestroy();
    void ExplodeOnDestroy(DamageableEntity* entity);

    int ShocksEmittedThisTurn() const noexcept { return _shocksEmittedThisTurn; }
    void ReleaseReferences() override;

protected:
    std::string ParticleSystemName() const override { return "ElectricSparks"; }
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    void HandleVibrationEnded();
    void SetMatchHooks(bool subscribe);

    int _shocksEmittedThisTurn = 0;
    vx::ObjectRef<VibratingBlock> _vibratingBlock;
};

} // namespace Vexlings::Game::Battlefield::Core
