#pragma once
// The pop-up manager's built-in interface template, with placeholder art: the message panel (title
// bar, icon, message, text field, button row, close button), the loading screen and the two button
// templates, on a canvas of its own. Put into the interface bundle when the bundle holds none, so
// that the game shows its pop-ups before the generated content provides the real template.

namespace Engine {
class Canvas;
class SceneObject;
} // namespace Engine

namespace Ostrel {

class PopupManager;

class PopupManagerTemplate {
public:
    PopupManagerTemplate() = delete;

    // The asset path of the template in the interface bundle.
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/popupmanager.prefab";

    static void EnsureRegistered();
    // Builds the template's parts under `root` into the manager's fields.
    static void Fill(PopupManager& manager, Engine::SceneObject& root, Engine::Canvas& canvas);
};

} // namespace Ostrel
