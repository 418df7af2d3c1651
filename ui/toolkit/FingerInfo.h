#pragma once
// One pointer of the battle's input layer: where it went down and where it is (or was lifted), in
// screen pixels.

#include "engine/core/math/Vector2.h"

namespace Vexlings::Game::Battlefield {

struct FingerInfo {
    Engine::Vector2 InitialPosition;
    Engine::Vector2 FinalPosition;
};

} // namespace Vexlings::Game::Battlefield
