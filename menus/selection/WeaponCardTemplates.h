#pragma once
// The built-in templates of the weapon cards, with placeholder art: the list card (icon, name,
// reload and accuracy bars, damage shares, reload text) and the compact grid card (icon and name),
// both with a draggable icon inside a "WeaponButton" that takes double clicks, and the small icon a
// weapon slot shows its weapon with. Put into the interface bundle when the bundle holds none.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class MultiColoredBar;
class ProgressBar;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class WeaponControl;

class WeaponCardTemplates {
public:
    WeaponCardTemplates() = delete;

    // The names screens fill their lists by, and the cards' paths in the bundle.
    static constexpr const char* LIST_TEMPLATE = "ListTemplates/WeaponSelectionButtonTemplate";
    static constexpr const char* COMPACT_TEMPLATE = "ListTemplates/WeaponCompactTemplate";
    static constexpr const char* LIST_ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/listtemplates/weaponselectionbuttontemplate.prefab";
    static constexpr const char* COMPACT_ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/listtemplates/weaponcompacttemplate.prefab";

    static void EnsureRegistered();
    // Lay a card out on `root` (a template or a scene object), which gets its component.
    static vx::ObjectRef<WeaponControl> BuildListCard(Engine::SceneObject* root);
    static vx::ObjectRef<WeaponControl> BuildCompactCard(Engine::SceneObject* root);
    // A weapon's picture and name, not draggable, as a new element of `size` under `parent`.
    static vx::ObjectRef<WeaponControl> BuildSlotIcon(Engine::SceneObject* parent, Engine::Vector2 size);

    // A wooden bar (its background, the masked fill and a label) and a bar of coloured segments.
    static vx::ObjectRef<ProgressBar> BuildBar(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                                               Engine::Vector2 position);
    static vx::ObjectRef<MultiColoredBar> BuildSegmentedBar(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                                                            Engine::Vector2 position);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
