#pragma once
// A decorative picture that a battle ground may scatter inside itself (a stone, a bone, a root):
// how it may turn and mirror, how often it may appear and the room it keeps free around itself.

#include "engine/assets/DataAsset.h"
#include "engine/core/math/Vector2.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield {

class TerrainInclusion final : public Engine::DataAsset {
public:
    vx::ObjectRef<Engine::Sprite> Sprite;
    // The range of the random rotation, degrees.
    Engine::Vector2 RotationLimits{0.0f, 360.0f};
    bool CanBeMirrored = true;
    int MaxRepetitionCount = 1;
    float BoundsRadius = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
