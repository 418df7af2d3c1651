#pragma once
// Copies of scene objects and templates named like their source, the asset names of model
// entities, and the crate pictures of the resource manager.

#include "models/economy/CrateType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine

namespace Vexlings::Models {
class VexlingsEntity;
}

namespace Vexlings::Game::Utils::ResourceLoaderExtensions {

// A copy of `sourceObject` named like it without "(Clone)" and surrounding blanks. Under an
// interface parent without position and rotation the copy keeps the source's local layout;
// otherwise it takes the given position and rotation (the source's local ones when not given) under
// the parent, or at the top of the scene without one. ArgumentNullException "sourceObject".
vx::ObjectRef<Engine::SceneObject> CreateCopy(const Engine::SceneObject* sourceObject, std::optional<Engine::Vector3> position,
                                              std::optional<Engine::Quaternion> rotation, Engine::SceneObject* parent);
inline vx::ObjectRef<Engine::SceneObject> CreateCopy(const Engine::SceneObject* sourceObject, Engine::SceneObject* parent) {
    return CreateCopy(sourceObject, std::nullopt, std::nullopt, parent);
}

// "BB_{id}" for a block, "P_{id}" for a projectile, "W_{id}" for a weapon; for a fortress element
// "BB_{id}", "J_{id}" or "{AnimalType} Vexling" by its kind. ArgumentNullException "entity";
// NotSupportedException for other entity types or element kinds.
std::string GetAssetName(const Models::VexlingsEntity* entity);

vx::ObjectRef<Engine::Sprite> GetSprite(Models::CrateType crateType);
vx::ObjectRef<Engine::Sprite> GetIcon(Models::CrateType crateType);

} // namespace Vexlings::Game::Utils::ResourceLoaderExtensions
