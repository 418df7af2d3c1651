/*
 * Turns damage to an appliance into sparks, shocks and a destruction effect. Initialize hooks the
 * damage event and, depending on the configured effect, either holds back the VibratingBlock on
 * the same object or hooks the Destroyed event. Hits then pass through HandleDamageReceived, which
 * refreshes the sparks, starts the shaking once durability is gone and may draw for a shock. The
 * shock count lowers the odds of further shocks until the match's AttackEnded or TurnStarting
 * event resets it.
 */
#include "battle/entities/reactive/ApplianceBlock.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/EntitiesInTouch.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "battle/entities/reactive/VibratingBlock.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void ApplianceBlock::Initialize() {
    ParticleBasedBlockBehaviour::Initialize();
    if (_material.alive()) _material->DamageReceived.Add(VX_BIND(this, &ApplianceBlock::HandleDamageReceived));
    if (_destructionEffect == DestructionEffect::Vibrate) {
        _vibratingBlock = GetComponent<VibratingBlock>();
        if (_vibratingBlock.alive()) {
            // Held back until the appliance breaks.
            _vibratingBlock->SetEnabled(false);
        } else {
            Engine::Debug::LogError(vx::Format("Cannot find VibratingBlock behaviour on {0} building block", gameObjectPtr()->name()), this);
        }
    } else if (_destructionEffect == DestructionEffect::Explode && _explosionPower > 0.0f && _material.alive()) {
        _material->Destroyed.Add(VX_BIND(this, &ApplianceBlock::ExplodeOnDestroy));
    }
    SetMatchHooks(true);
}

void ApplianceBlock::SetMatchHooks(bool subscribe) {
    // Without a match there is nothing to hook or unhook, which also lets OnBeforeDestroyed run
    // after the match is gone.
    if (!Match::IsCurrentlyInstanced()) return;
    Match& match = *Match::Singleton();
    // The removal relies on a newly made binding of the same object and method matching the one
    // subscribed earlier, so both branches must use the same method.
    const auto reset = VX_BIND(this, &ApplianceBlock::ResetShockCount);
    if (subscribe) {
        match.AttackEnded.Subscribe(reset);
        match.TurnStarting.Subscribe(reset);
    } else {
        match.AttackEnded.Unsubscribe(reset);
        match.TurnStarting.Unsubscribe(reset);
    }
}

bool ApplianceBlock::OnBeforeDestroyed() {
    SetMatchHooks(false);
    return ParticleBasedBlockBehaviour::OnBeforeDestroyed();
}

void ApplianceBlock::ResetShockCount() { _shocksEmittedThisTurn = 0; }

void ApplianceBlock::AdjustSparksIntensity() {
    if (_material.alive()) SetParticlesIntensity(_sparksIntensity.GetOutput(_material->CurrentDurabilityRatio()));
}

void ApplianceBlock::HandleDamageReceived(DamageableEntity*, Core::Damage damage) {
    if (!_material.alive()) return;
    const float ratio = _material->CurrentDurabilityRatio();
    AdjustSparksIntensity();
    // There is no return after this: the hit that breaks a vibrating appliance can still go on to
    // shock its neighbours below.
    if (_vibratingBlock.alive() && _material->CurrentDurability() <= 0.0f) VibrateOnDestroy();
    // The divisor is one more than the shocks already given. With the default ranges, a hit of 50
    // on a block at ratio 0 gives 1.0 * 1.0 / 1 = 1.0 for the first shock, 0.5 for the second and
    // about 0.33 for the third.
    const float chance = _shockProbabilityMultiplierBasedOnHitDamage.GetOutput(damage.Amount) *
                         (_shockProbability.GetOutput(ratio) / static_cast<float>(_shocksEmittedThisTurn + 1));
    // No chance, no draw: both devices draw only when a shock could happen.
    if (chance <= 0.0f) return;
    if (Match::GetRandomNumber(1.0f) > chance) return;
    const float intensity = _shockIntensity.GetOutput(ratio) * _shockIntensityMultiplierBasedOnHitDamage.GetOutput(damage.Amount);
    EntitiesInTouch::Perform(_material.get(), 0.2f, [intensity](const std::vector<vx::ObjectRef<DamageableEntity>>& touching) {
        for (const auto& item : touching)
            if (item.alive()) ShockedBlock::Shock(item.get(), intensity);
    });
    // Counts successful draws, not the entities touched; a failed draw leaves the odds as they
    // were.
    ++_shocksEmittedThisTurn;
}

// Runs once: the damage handler is removed and the reference is cleared at the end, so a later hit
// cannot start the shaking again. The end handler is added before the block is enabled, so it is
// in place from the first shaking step.
void ApplianceBlock::VibrateOnDestroy() {
    if (_material.alive()) _material->DamageReceived.Remove(VX_BIND(this, &ApplianceBlock::HandleDamageReceived));
    if (!_vibratingBlock.alive()) return;
    if (_material.alive()) _material->MakeInvulnerable();
    _vibratingBlock->VibrationEnded.Add(VX_BIND(this, &ApplianceBlock::HandleVibrationEnded));
    _vibratingBlock->SetEnabled(true);
    _vibratingBlock = {};
}

void ApplianceBlock::HandleVibrationEnded() {
    Utils::MatchLoggerExtensions::LogMatchInfo(this, "ApplianceBlock destroyed after vibration");
    if (_material.alive()) _material->Destroy();
}

// Both handlers come off first, so the destruction sets off a single blast and later damage draws
// no more random numbers.
void ApplianceBlock::ExplodeOnDestroy(DamageableEntity*) {
    if (_material.alive()) {
        _material->Destroyed.Remove(VX_BIND(this, &ApplianceBlock::ExplodeOnDestroy));
        _material->DamageReceived.Remove(VX_BIND(this, &ApplianceBlock::HandleDamageReceived));
    }
    if (_explosionPower <= 0.0f) return;
    const Engine::Vector3 at = transform().position();
    // The 4 is the delay in physics frames, 1.0 the radius modifier and true shows the effect, in
    // the same order as the call in ExplodeOnDestroyBlock::Explode.
    Explosive::Explode(_explosionPower, Engine::Vector2(at.x, at.y), 4, AssetsDatabase::ResourceManager::Singleton()->DefaultExplosionSound,
                       1.0f, true);
}

void ApplianceBlock::ReleaseReferences() {
    ParticleBasedBlockBehaviour::ReleaseReferences();
    Engine::ReferenceMap::DroppingDestroyed().Remap(_vibratingBlock);
}

void ApplianceBlock::ReadDestructionEffect(const Engine::AssetField& field, DestructionEffect& effect) {
    effect = field.AsNamed<DestructionEffect>(
        {{"None", DestructionEffect::None}, {"Explode", DestructionEffect::Explode}, {"Vibrate", DestructionEffect::Vibrate}});
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ApplianceBlock);
