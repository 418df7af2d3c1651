/*
 * Defines the members of Animal that are kept out of its header, where the side, shooter and
 * weapon types are only forward-declared.
 */
#include "battle/entities/Animal.h"

#include "battle/core/Opponent.h"
#include "battle/entities/DamageableEntity.h"
#include "battle/entities/Shooter.h"
#include "models/staticdata/Weapon.h"

#include "engine/core/ReferenceMap.h"

namespace Vexlings::Game::Battlefield::Core {

Animal::Animal() = default;
Animal::Animal(const Animal& other) = default;
Animal::~Animal() = default;

void Animal::ReleaseReferences() {
    // Only the three object references go through the map; the weapon record is a shared pointer
    // and stays held.
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(OwnerSide);
    drop.Remap(Shooter);
    drop.Remap(Material);
}

vx::ObjectRef<Opponent> Animal::Owner() const { return OwnerSide; }

} // namespace Vexlings::Game::Battlefield::Core
