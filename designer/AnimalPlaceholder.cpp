/*
 * Finds the spot on the first call and keeps it, the zero fallback included, so moving or adding
 * the child later changes nothing.
 */
#include "designer/AnimalPlaceholder.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

namespace Vexlings::Game::Designer {

Engine::Vector3 AnimalPlaceholder::AnimalPosition() {
    if (!_animalPosition) {
        const auto center = gameObjectPtr()->FindChild("AnimalCenter");
        _animalPosition = center ? center->transform().localPosition() : Engine::Vector3::zero();
    }
    return *_animalPosition;
}

} // namespace Vexlings::Game::Designer
