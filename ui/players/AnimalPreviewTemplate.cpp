/*
 * Builds the object tree of an animal preview in code: a root, a rig with the animator and the
 * part images, and a name text. The preview component is added last and is given its animator and
 * name directly, while it looks up the part images itself when its first skin is applied. The same
 * layout serves a scene object passed to Build and the template registered for the interface
 * bundle.
 */
#include "ui/players/AnimalPreviewTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "ui/players/AnimalPreview.h"

#include "engine/animation/Animator.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// Returns the new object's rect, through which the callers reach the object to add their own
// component.
vx::ObjectRef<RectTransform> Placed(const char* name, SceneObject* parent, Engine::Vector2 size, Engine::Vector2 position) {
    auto rect = SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

} // namespace

vx::ObjectRef<AnimalPreview> AnimalPreviewTemplate::Build(Engine::SceneObject* root, Models::AnimalType animal) {
    root->AddComponent<RectTransform>()->SetSizeDelta({220.0f, 260.0f});
    auto rig = Placed("Rig", root, {220.0f, 220.0f}, {0.0f, 20.0f});
    auto animator = rig->gameObject()->AddComponent<Engine::Animator>();
    // The skin sizes each part for its race; these are the places before it does.
    const struct {
        const char* name;
        Engine::Vector2 size, position;
    } parts[] = {
        {"Body", {120.0f, 140.0f}, {0.0f, -20.0f}},
        {"Back_Arm", {40.0f, 90.0f}, {-55.0f, -10.0f}},
        {"Head", {120.0f, 110.0f}, {0.0f, 70.0f}},
        {"Fore_Arm", {40.0f, 90.0f}, {55.0f, -10.0f}},
    };
    // The names must match those in AnimalPreview's part list, since linking throws when one is
    // not found.
    for (const auto& part : parts) {
        auto image = Placed(part.name, rig->gameObjectPtr(), part.size, part.position)->gameObject()->AddComponent<Engine::Image>();
        // Neither the parts nor the name catch pointer input, so it reaches whatever lies behind
        // the preview.
        image->SetRaycastTarget(false);
        // Keeps a sprite's proportions when they differ from those of its rect.
        image->SetPreserveAspect(true);
    }
    // The name hangs on the root beside the rig, so moving or scaling the rig leaves it in place.
    auto name = Placed("SkinBasedName", root, {220.0f, 36.0f}, {0.0f, -115.0f})->gameObject()->AddComponent<Engine::RichText>();
    name->SetFontSize(24.0f);
    name->SetAlignment(Engine::TextAnchor::MiddleCenter);
    name->SetRaycastTarget(false);
    auto preview = root->AddComponent<AnimalPreview>();
    preview->Animal = animal;
    preview->_animator = animator;
    preview->_skinBasedName = name;
    return preview;
}

namespace {

// The template takes Build's default animal. Whoever copies it sets Animal before applying a skin,
// because the sprites are chosen at that moment.
vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(AnimalPreviewTemplate::TEMPLATE_NAME);
    AnimalPreviewTemplate::Build(root.get());
    return root;
}

} // namespace

void AnimalPreviewTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
