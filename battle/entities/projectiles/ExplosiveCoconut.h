#pragma once
// The coconut's projectile marker: it has no rule of its own (its template carries the others).

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

namespace Vexlings::Game::Battlefield::Core {

class ExplosiveCoconut final : public Engine::ComponentBase<ExplosiveCoconut, BaseProjectileBehaviour> {};

} // namespace Vexlings::Game::Battlefield::Core
