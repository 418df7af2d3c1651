#pragma once
// The buttons of a family of scenes (the bazaar's, the workshop's) that remember the last one
// chosen: each button shows pressed when its scene is on screen, a click stores its scene for the
// family and loads it, and the family's entry points open the scene stored last.

#include "runtime/GameScene.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/prefs/MultipleSelectorCategories.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace Vexlings::Game::Menu {

class SceneSelector final : public Engine::ComponentBase<SceneSelector> {
public:
    // A button and the scene it opens.
    struct Selection {
        vx::ObjectRef<Battlefield::GUI::VexlingsButton> Button;
        Utils::Scene Scene = Utils::Scene::Invalid;
        template <class V>
        static void Fields(V& v) {
            v.Link("Button", &Selection::Button);
            v.Value("Scene", &Selection::Scene);
        }
    };

    // Scene data.
    vx::ObjectRef<Engine::Sprite> _unpressedButtonSprite, _unpressedIconSprite, _pressedButtonSprite, _pressedIconSprite;
    MultipleSelectorCategories _category = MultipleSelectorCategories::Bazaar;
    Utils::Scene _defaultScene = Utils::Scene::Invalid;
    std::vector<Selection> _selectionButtons;

    template <class V>
    static void Fields(V& v) {
        v.Asset("_unpressedButtonSprite", &SceneSelector::_unpressedButtonSprite);
        v.Asset("_unpressedIconSprite", &SceneSelector::_unpressedIconSprite);
        v.Asset("_pressedButtonSprite", &SceneSelector::_pressedButtonSprite);
        v.Asset("_pressedIconSprite", &SceneSelector::_pressedIconSprite);
        v.Value("_category", &SceneSelector::_category);
        v.Value("_defaultScene", &SceneSelector::_defaultScene);
        v.Link("_selectionButtons", &SceneSelector::_selectionButtons);
    }

    // The scene stored for the family, or `defaultScene` when none is stored or the stored value
    // is not one scene (Invalid, or several flags).
    static Utils::Scene GetSelectedScene(MultipleSelectorCategories category, Utils::Scene defaultScene);
    // The stored scene when one of the buttons opens it, else the default scene.
    Utils::Scene SelectedScene() const;
    // Stored only when it differs from the current selection.
    void SetSelectedScene(Utils::Scene scene);
    void SelectScene(Battlefield::GUI::VexlingsButton* caller);

    void Awake() override;
};

} // namespace Vexlings::Game::Menu
