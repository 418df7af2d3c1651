#pragma once
// The large player banner's built-in interface template, with placeholder art: the design's
// background and foreground, the portrait in the middle, the nickname and title under it, and the
// place of the pole below the banner. Put into the interface bundle when the bundle holds none.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerBannerControl;

class PlayerBannerTemplate {
public:
    PlayerBannerTemplate() = delete;

    // The name screens copy it by (ResourceManager::GetGuiElement) and its path in the bundle.
    static constexpr const char* TEMPLATE_NAME = "PlayerBanner";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/playerbanner.prefab";

    static void EnsureRegistered();
    // Lays the banner out on `root` (a template or a scene object), which gets its component.
    static vx::ObjectRef<PlayerBannerControl> Build(Engine::SceneObject* root);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
