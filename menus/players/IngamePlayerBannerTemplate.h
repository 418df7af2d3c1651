#pragma once
// The in-battle player banner's built-in interface template, with placeholder art: the player's
// banner with its pole (his level) and status light, and the notice strip under it. Put into the interface
// bundle when the bundle holds none; the battle makes one per side at the end of a match.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class IngamePlayerBannerControl;

class IngamePlayerBannerTemplate {
public:
    IngamePlayerBannerTemplate() = delete;

    static constexpr const char* TEMPLATE_NAME = "IngamePlayerBanner";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/ingameplayerbanner.prefab";

    static void EnsureRegistered();
    // Lays the banner out on `root` (a template or a scene object), which gets its component.
    static vx::ObjectRef<IngamePlayerBannerControl> Build(Engine::SceneObject* root);
    // The battle makes its end-of-match banners from this template and hides them through it.
    static void RegisterWithBattle();
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
