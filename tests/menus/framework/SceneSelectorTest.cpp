// The family selectors' memory of the scene chosen last: what is stored, and what a stored value
// that is not one scene falls back to.

#include "menus/framework/SceneSelector.h"
#include "tests/support/HeadlessGame.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Vexlings::Game::Menu::MultipleSelectorCategories;
using Vexlings::Game::Menu::SceneSelector;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::Scene;

TEST(SceneSelectorTest, TheStoredSceneOpensUnlessItIsNotOneScene) {
    Vexlings::Testing::HeadlessGame game;
    struct Case {
        std::optional<int> stored;
        Scene expected;
    };
    // Scene values combine as bits, so BazaarRaces | BazaarWeapons is a number that names neither
    // scene on its own. Like 0, it reads as the default the caller passes, BazaarFortresses; the
    // BazaarRaces row shows that one whole scene is taken as stored.
    const std::vector<Case> cases{
        {std::nullopt, Scene::BazaarFortresses},
        {static_cast<int>(Scene::BazaarRaces), Scene::BazaarRaces},
        {static_cast<int>(Scene::BazaarRaces) | static_cast<int>(Scene::BazaarWeapons), Scene::BazaarFortresses},
        {0, Scene::BazaarFortresses},
    };
    for (const auto& c : cases) {
        // The nullopt row writes nothing, so it has to stay first: placed after the BazaarRaces
        // row it would read that row's value instead of an empty store.
        if (c.stored) Prefs::Set(MultipleSelectorCategories::Bazaar, *c.stored);
        EXPECT_EQ(SceneSelector::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses), c.expected)
            << c.stored.value_or(-1);
    }
    // The write goes through a component, which picks the slot by its _category, and is read back
    // by the static getter. The default given there, Workshop, differs from the stored
    // WorkshopSelection, so a lost write would show.
    auto selector = Engine::SceneObject::Create("Selector")->AddComponent<SceneSelector>();
    selector->_category = MultipleSelectorCategories::Workshop;
    selector->_defaultScene = Scene::Workshop;
    selector->SetSelectedScene(Scene::WorkshopSelection);
    EXPECT_EQ(SceneSelector::GetSelectedScene(MultipleSelectorCategories::Workshop, Scene::Workshop), Scene::WorkshopSelection);
    // The last row above left 0 under Bazaar, which reads as the default. Had the Workshop
    // selector written to the Bazaar slot, WorkshopSelection would come back here.
    EXPECT_EQ(SceneSelector::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses), Scene::BazaarFortresses)
        << "each family keeps its own";
}

// A selector opens the stored scene only when one of its buttons opens it.
TEST(SceneSelectorTest, AStoredSceneNoneOfTheButtonsOpensMeansTheDefault) {
    Vexlings::Testing::HeadlessGame game;
    auto selector = Engine::SceneObject::Create("Selector")->AddComponent<SceneSelector>();
    selector->_category = MultipleSelectorCategories::Workshop;
    selector->_defaultScene = Scene::WorkshopSelection;
    // The default is the first button's scene, so the stored Workshop, opened by the second
    // button, can only come back if the stored value was really used.
    selector->_selectionButtons = {{{}, Scene::WorkshopSelection}, {{}, Scene::Workshop}};
    struct Case {
        Scene stored;
        Scene opened;
    };
    // BazaarRaces is a proper single scene, yet no button here opens it, so it ends at the default
    // just as Invalid does.
    for (const Case c : {Case{Scene::Workshop, Scene::Workshop}, Case{Scene::BazaarRaces, Scene::WorkshopSelection},
                         Case{Scene::Invalid, Scene::WorkshopSelection}}) {
        Prefs::Set(MultipleSelectorCategories::Workshop, static_cast<int>(c.stored));
        EXPECT_EQ(selector->SelectedScene(), c.opened) << ToString(c.stored);
    }
}

} // namespace
