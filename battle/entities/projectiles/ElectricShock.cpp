/*
 * Ties the collision event of the damageable body to ShockedBlock: Initialize adds Shock as a
 * handler, and OnBeforeDestroyed removes it while the body is still alive.
 */
#include "battle/entities/projectiles/ElectricShock.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::Core {

// Relies on BaseBehaviourInitialization having run before, which throws when there is no body;
// _material is therefore used unchecked.
void ElectricShock::Initialize() { _material->AddCollidedHandler(VX_BIND(this, &ElectricShock::Shock)); }

void ElectricShock::Shock(std::shared_ptr<CollisionDetector::CollisionDetails> details) {
    if (_material.alive()) Utils::MatchLoggerExtensions::LogMatchInfo(_material.get(), "ElectricShock component is shocking");
    // A collision without details, or whose entity is no longer alive, shocks nothing, though it
    // has been logged above.
    if (details && details->CollidingEntity.alive()) ShockedBlock::Shock(details->CollidingEntity.get(), ShockIntensity);
}

bool ElectricShock::OnBeforeDestroyed() {
    if (_material.alive()) _material->RemoveCollidedHandler(VX_BIND(this, &ElectricShock::Shock));
    return BaseProjectileBehaviour::OnBeforeDestroyed();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ElectricShock);
