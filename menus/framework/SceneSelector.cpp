/*
 * Paints a selector's buttons when it awakes and hooks up their clicks; a click goes through
 * SelectScene, which stores the choice in SelectorPreferences and then loads the selection read
 * back from there. The sprites are chosen once, from the scenes active at that moment, and are not
 * repainted on a click.
 */
#include "menus/framework/SceneSelector.h"

#include "menus/framework/SelectorPreferences.h"

#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <vector>

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::SceneSelector);

namespace Vexlings::Game::Menu {

using Utils::Scene;

Scene SceneSelector::GetSelectedScene(MultipleSelectorCategories category, Scene defaultScene) {
    return SelectorPreferences::GetSelectedScene(category, defaultScene);
}

Scene SceneSelector::SelectedScene() const {
    std::vector<Scene> choices;
    for (const auto& selection : _selectionButtons) choices.push_back(selection.Scene);
    return SelectorPreferences::GetSelectedScene(_category, _defaultScene, choices);
}

// The comparison is with the effective selection. If a stale stored value already resolves to the
// default, choosing the default writes nothing and still gives the default later.
void SceneSelector::SetSelectedScene(Scene scene) {
    if (scene == SelectedScene()) return;
    SelectorPreferences::SetSelectedScene(_category, scene);
}

void SceneSelector::Awake() {
    // The listener holds references it can test with alive(), as the click may come after the
    // selector or the button is gone.
    vx::ObjectRef<SceneSelector> self(this);
    for (const auto& selection : _selectionButtons) {
        if (!selection.Button.alive()) continue;
        const bool pressed = Utils::ExecutionFlow::IsActive(selection.Scene);
        if (auto image = selection.Button->gameObject()->GetComponent<Engine::Image>(); image.alive())
            image->SetSprite(pressed ? _pressedButtonSprite : _unpressedButtonSprite);
        // The icon's backing is found by the child's exact name; renaming it in the scene leaves
        // its sprite unchanged.
        for (const auto& child : selection.Button->gameObject()->children())
            if (child->name() == "Icon background")
                if (auto icon = child->GetComponent<Engine::Image>(); icon.alive())
                    icon->SetSprite(pressed ? _pressedIconSprite : _unpressedIconSprite);
        vx::ObjectRef<Battlefield::GUI::VexlingsButton> button = selection.Button;
        selection.Button->onClick().AddListener([self, button] {
            if (self.alive() && button.alive()) self->SelectScene(button.get());
        });
    }
}

// A caller that matches none of the buttons stores nothing, and the current selection is loaded.
void SceneSelector::SelectScene(Battlefield::GUI::VexlingsButton* caller) {
    for (const auto& selection : _selectionButtons)
        if (selection.Button.get() == caller) SetSelectedScene(selection.Scene);
    Utils::ExecutionFlow::Load(SelectedScene());
}

} // namespace Vexlings::Game::Menu
