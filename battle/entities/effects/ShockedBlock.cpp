/*
 * Carries an electric shock from one block to its neighbours and to what hits it. A shock enters
 * through the static entry point, which damages an animal at once or stores an intensity on a
 * block and starts a countdown. When the countdown ends, the per-step update looks up the touching
 * entities and sends each back through the same entry point, one physics frame later, then damages
 * the block itself. Collisions take the same way at half strength. The next turn start removes the
 * component, and its teardown undoes what its setup registered.
 */
#include "battle/entities/effects/ShockedBlock.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/presentation/interest/TimedPointOfInterest.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/EntitiesInTouch.h"
#include "battle/entities/fighters/Animal.h"
#include "models/staticdata/Block.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <cmath>
#include <memory>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Models::DamageType;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

// An entity without a building block, or whose block has no static data, counts as resistance 1,
// which the caller treats as immune.
float ElectricResistanceOf(const Engine::Component& component) {
    const auto block = component.GetComponent<BuildingBlock>();
    const auto info = block.alive() ? block->Info() : nullptr;
    return info ? info->GetResistance(DamageType::Electric) : 1.0f;
}

} // namespace

bool ShockedBlock::Shock(DamageableEntity* entity, float shockIntensity) {
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, entity ? entity->gameObjectPtr() : nullptr);
    if (entity == nullptr) return false;
    Utils::MatchLoggerExtensions::LogMatchInfo(entity, "A ShockedBlock component is Shocking this one");
    switch (entity->Type()) {
    case EntityType::Animal: {
        const auto animal = entity->gameObjectPtr()->GetComponentInParent<Animal>(true);
        // A dead animal still shows the shock; it has nothing left to lose.
        if (animal.alive() && !animal->IsDead() && animal->Material.alive())
            animal->Material->Damage(animal->Material->MaxDurability * shockIntensity, DamageType::Electric);
        if (animal.alive()) animal->ActivateShock(2.0f);
        return true;
    }
    case EntityType::Block: {
        const float resistance = ElectricResistanceOf(*entity);
        // Tested before the component is looked up or added, so an immune block is left untouched.
        if (resistance >= 1.0f) return false;
        auto shock = entity->GetComponent<ShockedBlock>();
        if (!shock.alive()) {
            shock = entity->gameObjectPtr()->AddComponent<ShockedBlock>();
            if (!shock.alive()) return false;
            // The resistance has to be a number before the intensity is passed on: with the NaN
            // default the product would be NaN and the shock would be dropped.
            shock->_electricResistance = resistance;
        }
        shock->PropagateShockIntensity(shockIntensity);
        // Read when the countdown ends, so setting it after the countdown has started is early
        // enough. It replaces the default of 0.3.
        shock->_spreadMargin = 0.2f;
        return true;
    }
    default:
        return false;
    }
}

void ShockedBlock::PropagateShockIntensity(float amount) {
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, gameObjectPtr());
    // With a resistance of 0.25 an amount of 0.4 becomes 0.3.
    const float intensity = (1.0f - _electricResistance) * amount;
    // Equal, weaker and NaN values are all refused. This ends the echo between neighbours: a block
    // at 0.4 shocks another of resistance 0 to 0.4, and the answer of 0.4 changes nothing on the
    // first.
    if (!(intensity > _currentIntensity)) return;
    SetCurrentIntensity(intensity);
    // A pending countdown is kept, so a stronger shock raises the intensity without delaying the
    // spread. Once the countdown has been spent, a stronger shock starts a new one.
    if (!_timeToPropagate) _timeToPropagate.emplace(PROPAGATION_DELAY, 0);
}

void ShockedBlock::SetCurrentIntensity(float value) {
    _currentIntensity = value;
    SetParticlesIntensity(value);
}

void ShockedBlock::Initialize() {
    ParticleBasedBlockBehaviour::Initialize();
    // NaN marks a resistance not read yet; a value already set is kept.
    if (std::isnan(_electricResistance)) _electricResistance = ElectricResistanceOf(*this);
    SetParticlesIntensity(_currentIntensity);
    _physicalElement = _material;
    // Paired with the removal in OnBeforeDestroyed, which needs the same binding and the same
    // element.
    if (_physicalElement.alive()) _physicalElement->AddCollidedHandler(VX_BIND(this, &ShockedBlock::PropagateOnCollision));
    if (_fortress.alive()) _fortress->PlayAmbientSound(AssetsDatabase::SoundType::ElectricShock);
    // A new shock draws the camera for a moment.
    if (Match::IsCurrentlyInstanced())
        Match::Singleton()->RequireAttention(
            std::make_shared<TimedPointOfInterest>(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr()), 2.0f, 0.0f, 2.0f));
}

bool ShockedBlock::UpdateEntity() {
    if (IsDestroyed() || !_timeToPropagate || !_physicalElement.alive()) return false;
    // On the countdown's first step the physics world is asked to stay awake for the whole delay,
    // since the countdown advances with its updates.
    if (_timeToPropagate->CurrentStep() == 0)
        PhysicWorld::EnsureAwake(PROPAGATION_DELAY, "electric shock - " + gameObjectPtr()->name());
    if (!_timeToPropagate->IsTimeToExecute()) return false;
    // Cleared before the spread and the damage, so that a stronger shock arriving later can start
    // a new countdown.
    _timeToPropagate.reset();
    // Copied because the action below runs a physics frame later, when this component may be gone.
    // The block's own damage uses it too: 0.5 on a durability of 1000 costs 100, even when the
    // intensity is too low to spread.
    const float intensity = _currentIntensity;
    if (intensity >= SPREAD_TRESHOLD) {
        const vx::ObjectRef<ShockedBlock> self(this);
        EntitiesInTouch::Perform(_physicalElement.get(), _spreadMargin,
                                 [self, intensity](const std::vector<vx::ObjectRef<DamageableEntity>>& touching) {
                                     // The block's intensity when the shock passes on.
                                     const float value = self.alive() ? self->_currentIntensity : intensity;
                                     for (const auto& item : touching)
                                         if (item.alive()) Shock(item.get(), value);
                                 });
    }
    // A share of the durability: a body made invulnerable (a broken washing machine that shakes
    // until it goes) has no finite share to lose, and the shock still passes on through it.
    if (std::isfinite(_physicalElement->MaxDurability))
        _physicalElement->Damage(intensity * _physicalElement->MaxDurability * 0.2f, DamageType::Electric);
    return false;
}

void ShockedBlock::PropagateOnCollision(std::shared_ptr<CollisionDetector::CollisionDetails> details) {
    if (!details || !details->CollidingEntity.alive()) return;
    // A block already shocked is left alone here, even if this shock is stronger.
    if (details->CollidingEntity->GetComponent<ShockedBlock>().alive()) return;
    Shock(details->CollidingEntity.get(), _currentIntensity * 0.5f);
}

void ShockedBlock::OnBeforeStartingTurn() {
    // A countdown still pending is lost with the component, so that shock does not pass on.
    if (IsDestroyed()) return;
    DisableParticles();
    Engine::Destroy(this);
}

bool ShockedBlock::OnBeforeDestroyed() {
    if (_fortress.alive()) _fortress->StopAmbientSound(AssetsDatabase::SoundType::ElectricShock, false);
    if (_physicalElement.alive()) _physicalElement->RemoveCollidedHandler(VX_BIND(this, &ShockedBlock::PropagateOnCollision));
    DisableParticles();
    return ParticleBasedBlockBehaviour::OnBeforeDestroyed();
}

void ShockedBlock::ReleaseReferences() {
    ParticleBasedBlockBehaviour::ReleaseReferences();
    // Once this link is empty, UpdateEntity stops at its first test and OnBeforeDestroyed has no
    // element to take its handler from.
    _physicalElement = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ShockedBlock);
