#pragma once
// The application's resource templates: object trees kept by name, outside every scene, that
// services copy into a scene. They come from the shipped bundle "resources" ("<name>.prefab"); a
// template registered by code under a name stands in front of the bundle's.

#include "base/types/ObjectRef.h"

#include <string>
#include <string_view>

namespace Engine { class SceneObject; }

namespace Vexlings::Game::AssetsDatabase {

class ResourceTemplates {
public:
    ResourceTemplates() = delete;

    // Keeps `root` (a template tree, see SceneObject::CreateTemplate) under `name`, replacing any
    // template of that name. A missing root is an argument-null error naming "root".
    static void Register(std::string name, vx::ObjectRef<Engine::SceneObject> root);
    // Forgets the template of that name; nothing when there is none.
    static void Unregister(std::string_view name);
    // The shipped bundle of the resource templates.
    static constexpr const char* BUNDLE_NAME = "resources";

    // The template registered under that name, else the bundle's; none when there is none.
    static vx::ObjectRef<Engine::SceneObject> Load(std::string_view name);
    static void Clear();
};

} // namespace Vexlings::Game::AssetsDatabase
