/*
 * Tests whether a point lies in the stage's rectangle, centred on the origin with its edges
 * included.
 */
#include "battle/entities/projectiles/StageArea.h"

#include "battle/entities/Stage.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core::StageArea {

bool Contains(Engine::Vector2 point) {
    const Engine::Vector2 size = Stage::Singleton()->StageSize();
    return !(std::fabs(point.x) > size.x / 2.0f) && !(std::fabs(point.y) > size.y / 2.0f);
}

} // namespace Vexlings::Game::Battlefield::Core::StageArea
