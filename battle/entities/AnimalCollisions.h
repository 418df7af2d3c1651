#pragma once
// Projectiles passing through the animals of one side of the current battle.

#include "models/match/ScreenSide.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Utils::Geometry2dExtensions {

// Makes the projectile pass through (or, with `ignoreThem` false, collide again with) the bodies and
// heads of the living animals of one side of the current battle; their other colliders keep
// colliding. Nothing without a projectile or outside a battle.
void IgnoreCollisionWithAnimals(const Engine::SceneObject* projectile, Models::ScreenSide side, bool ignoreThem);

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
