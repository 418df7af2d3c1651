/*
 * Registers the tweens with the physics world on awake, so that world's update advances them, and
 * reads the clock from the same world.
 */
#include "battle/core/tweens/PhysicsUpdatedTweens.h"

#include "battle/core/PhysicWorld.h"

namespace Vexlings::Game::Battlefield::Core {

int PhysicsUpdatedTweens::GetCurrentTime() const { return PhysicWorld::Time(); }

void PhysicsUpdatedTweens::InitializeOnAwake() { PhysicWorld::Singleton()->RegisterNewEntity(this); }

bool PhysicsUpdatedTweens::UpdateEntity() {
    UpdateTweens();
    return false;
}

} // namespace Vexlings::Game::Battlefield::Core
