/*
 * Burns a block turn by turn and passes the fire on to what touches it. SetOnFire is the way in:
 * an animal takes its fire damage at once, while a block gets this component or has its existing
 * fire fed. At each turn start the fire chars the sprites, grows or shrinks, may spread through
 * SetOnFire again, damages its own block and goes out once too weak. The intensity drives all of
 * this, and changes to it go through SetCurrentIntensity so that the particles keep up.
 */
#include "battle/entities/effects/BurningBlock.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/EntitiesInTouch.h"
#include "battle/entities/fighters/Animal.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/interest/TimedPointOfInterest.h"
#include "runtime/ValueHelpers.h"
#include "models/staticdata/Block.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <memory>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Models::DamageType;

// Looks never stop a fire: a missing effect or clip is logged and the simulation goes on.
void PlayEffect(const std::string& name, Engine::Vector3 position, float intensity, const vx::Object* /*caller*/) {
    try {
        SpecialEffectManager::Play(name, position, Engine::Quaternion::identity(), intensity);
    } catch (...) {
        Engine::Debug::LogWarning("Unable to show the " + name + " effect");
    }
}

void PlayFireStart(const vx::Object* caller) {
    try {
        const auto clip = AssetsDatabase::ResourceManager::GetAmbientSound(AssetsDatabase::SoundType::Fire, caller,
                                                                           AssetsDatabase::CompositeSoundType::Start);
        if (clip.alive()) Utils::AudioPlayer::Play(clip, std::nullopt, 1.0f, 10);
    } catch (...) {
        Engine::Debug::LogWarning("Unable to play the fire start sound");
    }
}

} // namespace

// Returns true only when the target took the fire, which Spread relies on to decide whether to
// spend its budget. An Undetermined entity falls to the default case and is refused.
bool BurningBlock::SetOnFire(DamageableEntity* entity, float fireIntensity) {
    if (entity == nullptr) return false;
    Utils::MatchLoggerExtensions::LogMatchInfo(entity, "A BurningBlock component is SettingOnFire this one");
    switch (entity->Type()) {
    case EntityType::Animal: {
        const auto animal = entity->GetComponent<Animal>();
        if (!animal.alive() || !animal->Material.alive()) return false;
        // A dead animal has no more hit points to burn (its fall must not count as damage dealt),
        // yet it still catches the fire: the spread spends on it as on a living one.
        if (!animal->IsDead()) animal->Material->Damage(std::sqrt(fireIntensity) * animal->Material->MaxDurability, DamageType::Fire);
        PlayFireStart(entity);
        return true;
    }
    case EntityType::Block: {
        const auto block = entity->GetComponent<BuildingBlock>();
        const auto info = block.alive() ? block->Info() : nullptr;
        // A block without static data counts as fully resistant and does not burn.
        const float resistance = info ? info->GetResistance(DamageType::Fire) : 1.0f;
        if (resistance >= 1.0f) return false;
        auto fire = entity->GetComponent<BurningBlock>();
        if (!fire.alive()) {
            fire = entity->gameObjectPtr()->AddComponent<BurningBlock>();
            if (!fire.alive()) return false;
            // Has to be set before IncreaseFireIntensity below, which scales the added intensity
            // by it.
            fire->_fireResistance = resistance;
        }
        fire->IncreaseFireIntensity(fireIntensity);
        // The reach is fixed from the intensity after feeding. The turn-by-turn change of
        // intensity leaves it alone until the block is set on fire again.
        fire->_spreadMargin = fire->_currentIntensity * SPREAD_AREA_MULTIPLIER;
        return true;
    }
    default:
        return false;
    }
}

void BurningBlock::IncreaseFireIntensity(float amount) {
    // Resistance dampens growth and strengthens cooling. At a resistance of 0.25, adding 0.4
    // raises the intensity by 0.3, while adding -0.4 lowers it by only 0.1.
    const float factor = amount > 0.0f ? 1.0f - _fireResistance : _fireResistance;
    const float value = _currentIntensity + factor * amount;
    if (value == _currentIntensity) return;
    SetCurrentIntensity(value);
}

void BurningBlock::SetCurrentIntensity(float value) {
    _currentIntensity = value;
    SetParticlesIntensity(value);
}

void BurningBlock::Initialize() {
    ParticleBasedBlockBehaviour::Initialize();
    // NaN means that nobody has supplied the resistance yet. A value given by SetOnFire is kept.
    if (std::isnan(_fireResistance)) {
        const auto block = GetComponent<BuildingBlock>();
        const auto info = block.alive() ? block->Info() : nullptr;
        _fireResistance = info ? info->GetResistance(DamageType::Fire) : 1.0f;
    }
    SetParticlesIntensity(_currentIntensity);
    _physicalElement = _material;
    if (_fortress.alive()) _fortress->PlayAmbientSound(AssetsDatabase::SoundType::Fire);
    // A new fire draws the camera for a moment.
    if (Match::IsCurrentlyInstanced())
        Match::Singleton()->RequireAttention(
            std::make_shared<TimedPointOfInterest>(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr()), 2.0f, 0.0f, 3.0f));
}

void BurningBlock::OnBeforeStartingTurn() {
    if (IsDestroyed() || !_physicalElement.alive()) return;
    const float intensity = _currentIntensity;
    for (const auto& sprite : GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        // The darkening is taken from the current colour, so it builds up over the turns. Red
        // loses less than green and blue: at an intensity of 0.1 it drops by 0.125, the others by
        // 0.2.
        Engine::Color color = sprite->color();
        color.r -= 1.25f * intensity;
        color.g -= 2.0f * intensity;
        color.b -= 2.0f * intensity;
        sprite->SetColor(color);
    }

    const float r1 = Match::GetRandomNumber(1.0f);
    // With a positive random number, a resistance below 0.5 makes the fire grow and one above
    // makes it fade. For a random number of 0.5, a resistance of 0.1 gives a factor of 1.2 (0.2
    // becomes 0.24), and 0.9 gives 0.8 (0.2 becomes 0.16).
    const float changed = intensity * ((0.5f - _fireResistance) * r1 + 1.0f);
    SetCurrentIntensity(changed);

    // The counter is still 0 on the first turn the fire goes through, so a new fire burns its own
    // block for a turn before it can spread.
    if (TurnsSinceActivation > 0 && changed > SPREAD_TRESHOLD) {
        // The callback checks this reference, so a fire that is gone by the time the touching
        // entities are known spreads nothing. The budget is captured by value and stays this
        // turn's intensity.
        const vx::ObjectRef<BurningBlock> self(this);
        EntitiesInTouch::Perform(_physicalElement.get(), _spreadMargin,
                                 [self, changed](const std::vector<vx::ObjectRef<DamageableEntity>>& touching) {
                                     if (self.alive()) self->Spread(touching, changed);
                                 });
    }

    // An invulnerable body (a broken washing machine shaking until it goes) has no finite share
    // of its durability to lose.
    const float damage = std::isfinite(_physicalElement->MaxDurability) ? changed * _physicalElement->MaxDurability : 0.0f;
    _physicalElement->Damage(damage, DamageType::Fire);
    // Damage only queues the amount, and the entity applies it in an awake world step. In a
    // sleeping world the burn would stay waiting.
    PhysicWorld::EnsureAwake(80, "BurningBlock");
    Utils::MatchLoggerExtensions::LogMatchInfo(_physicalElement.get(),
                                               vx::Format("Burning block is self-inflicting {0:G9} damage", damage));

    // Checked after the damage, so a dying fire still burns its block on its last turn.
    if (changed < ESTINGUISH_TRESHOLD)
        Estinguish();
    else
        ++TurnsSinceActivation;
}

void BurningBlock::Spread(const std::vector<vx::ObjectRef<DamageableEntity>>& touching, float budget) {
    // The index calculation below subtracts 1 from the unsigned size, which would wrap around for
    // an empty list.
    if (touching.empty()) return;
    float s = budget;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Both numbers are drawn before the target is looked at, so an attempt uses two draws even
        // if the target is gone or refuses the fire.
        const float r2 = Match::GetRandomNumber(1.0f);
        const float r3 = Match::GetRandomNumber(1.0f);
        // Squaring makes the first items of the list the likely targets.
        const float position = r3 * r3 * static_cast<float>(touching.size() - 1);
        // With nine entities and a draw of 0.5, the position is 0.25 * 8 = 2, where an unsquared
        // draw would give 4.
        const auto index = static_cast<std::size_t>(std::nearbyint(position));
        const auto& target = touching[std::min(index, touching.size() - 1)];
        // Only an accepted share is spent: from a budget of 0.4, a draw of 0.5 offers 0.2 and
        // leaves 0.2 for the next attempt. The budget is local, so spreading does not weaken this
        // fire.
        if (target.alive() && SetOnFire(target.get(), s * r2)) s -= s * r2;
        if (s < SPREAD_TRESHOLD) break;
    }
    if (s < _currentIntensity)
        PlayEffect("FirePropagate", transform().position() + Engine::Vector3(0.0f, 0.0f, -0.001f),
                   (_currentIntensity - s) / 0.05f, this);
}

void BurningBlock::Estinguish() {
    if (IsDestroyed()) return;
    DisableParticles();
    Engine::Destroy(this);
}

bool BurningBlock::OnBeforeDestroyed() {
    // Pairs with the PlayAmbientSound in Initialize.
    if (_fortress.alive()) _fortress->StopAmbientSound(AssetsDatabase::SoundType::Fire, false);
    // The effect needs the transform, so it is left out when the whole object is already going.
    if (gameObjectPtr() != nullptr && !gameObjectPtr()->IsDestroyed())
        PlayEffect("FireStop", transform().position() + Engine::Vector3(0.0f, 0.0f, -0.1f), 1.0f, this);
    return ParticleBasedBlockBehaviour::OnBeforeDestroyed();
}

void BurningBlock::AdjustParticleEffect(Engine::ParticleSystem& particles) {
    // The ratio is 1 at the default intensity, so the particle size follows the fire's strength
    // relative to that default. The size is set on the second system found, hence the check for at
    // least two.
    const float q = _currentIntensity / _defaultIntensity;
    const auto children = particles.GetComponentsInChildren<Engine::ParticleSystem>(true);
    if (children.size() < 2) return;
    children[1]->main().startSize = Models::Extensions::ExtensionMethods::FullLerp(q, 0.5f, 2.0f, 2.0f, 6.0f);
}

void BurningBlock::ReleaseReferences() {
    ParticleBasedBlockBehaviour::ReleaseReferences();
    _physicalElement = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::BurningBlock);
