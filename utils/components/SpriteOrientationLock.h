#pragma once
// Keeps its object upright in the world whatever its parents do, so that a sprite never tilts.

#include "engine/core/Component.h"

namespace Vexlings::Game::Utils {

class SpriteOrientationLock final : public Engine::ComponentBase<SpriteOrientationLock> {
public:
    void Update() override;
};

} // namespace Vexlings::Game::Utils
