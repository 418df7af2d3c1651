#pragma once
// The entity-model helpers that speak of the battle's actors: a block's value from its body's
// durability, and the made-up record of a thrown object no shot describes.

#include "models/staticdata/MaterialType.h"

#include <string>

namespace Vexlings::Models {
class Block;
}

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
class Opponent;
class Projectile;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Utils::ModelsExtensions {

// The block's value modifier × its material's value per unit × the body's full durability ×
// (0.5 × density modifier + 0.5). ArgumentNullException "block" or "damageableEntityComponent".
float GetBlockValue(const Models::Block* block, const Battlefield::Core::DamageableEntity* damageableEntityComponent);

// Gives a projectile actor that no shot describes (a thrown object) a made-up projectile record of
// that material and name, one record per pair for the life of the process, and its owner. A
// destroyed or missing actor is left alone. InvalidOperationException unless exactly one cached
// material has that type.
void InitializeFakeProjectile(Battlefield::Core::Projectile* projectile, const std::string& name,
                              Models::MaterialType material, Battlefield::Core::Opponent* owner);

} // namespace Vexlings::Game::Utils::ModelsExtensions
