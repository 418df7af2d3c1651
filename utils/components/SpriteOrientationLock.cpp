/*
 * Writes the identity rotation every frame, because a parent may have turned since the last.
 */
#include "utils/components/SpriteOrientationLock.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/Transform.h"

namespace Vexlings::Game::Utils {

void SpriteOrientationLock::Update() { transform().SetRotation(Engine::Quaternion::identity()); }

} // namespace Vexlings::Game::Utils
