#pragma once
// The player details' built-in interface template, with placeholder art: the player's banner, his
// level under it and, beside it, the status light in its container with the status text. Put into
// the interface bundle when the bundle holds none.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerDetailsControl;

class PlayerDetailsTemplate {
public:
    PlayerDetailsTemplate() = delete;

    // The name screens copy it by (ResourceManager::GetGuiElement) and its path in the bundle.
    static constexpr const char* TEMPLATE_NAME = "PlayerDetails";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/playerdetails.prefab";

    static void EnsureRegistered();
    // Lays the details out on `root` (a template or a scene object), which gets its component.
    static vx::ObjectRef<PlayerDetailsControl> Build(Engine::SceneObject* root);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
