#pragma once
// Whether a point lies on the stage: the stage's size centred on the origin. What a projectile does
// where it stops (drop an object, explode) only happens on the stage.

#include "engine/core/math/Vector2.h"

namespace Vexlings::Game::Battlefield::Core::StageArea {

bool Contains(Engine::Vector2 point);

} // namespace Vexlings::Game::Battlefield::Core::StageArea
