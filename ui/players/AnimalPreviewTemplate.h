#pragma once
// The animal preview's built-in interface template: the animator's rig with the part images named
// as the preview finds them ("Body", "Back_Arm", "Head", "Fore_Arm", drawn in that order) and the
// skin's own name of the animal under it. Put into the interface bundle when the bundle holds none.

#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls {

class AnimalPreview;

class AnimalPreviewTemplate {
public:
    AnimalPreviewTemplate() = delete;

    // The name screens copy it by (ResourceManager::GetGuiElement) and its path in the bundle.
    static constexpr const char* TEMPLATE_NAME = "AnimalPreview";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/animalpreview.prefab";

    static void EnsureRegistered();
    // Lays a preview of the animal out on `root` (a template or a scene object), which gets its component.
    static vx::ObjectRef<AnimalPreview> Build(Engine::SceneObject* root, Models::AnimalType animal = Models::AnimalType::Fat);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
