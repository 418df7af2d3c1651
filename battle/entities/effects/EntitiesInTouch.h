#pragma once
// The damageable entities in touch with one, in the order every device agrees on: by entity type,
// then by processing id, never in the order the physics engine reports its hits.

#include "base/types/ObjectRef.h"

#include <functional>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;

namespace EntitiesInTouch {

// The list sorted by entity type, then processing id (equal keys keep their order).
std::vector<vx::ObjectRef<DamageableEntity>> InSimulationOrder(std::vector<vx::ObjectRef<DamageableEntity>> entities);

// Widens the entity's area sensors by the margin and, one physics frame later, hands the entities
// in touch, in simulation order, to the action (nothing when the entity is gone by then).
void Perform(DamageableEntity* entity, float margin,
             std::function<void(const std::vector<vx::ObjectRef<DamageableEntity>>&)> action);

} // namespace EntitiesInTouch

} // namespace Vexlings::Game::Battlefield::Core
