/*
 * Checks how a category's last chosen scene and panel are stored and which stored numbers are
 * accepted when read back. Values go in either through SelectorPreferences or as raw integers
 * through Prefs, and come out through the getters, which take a default and the choices that count
 * as valid. Scenes and panels of one category sit under separate keys in the engine's preference
 * store. The tests share those keys, so the fixture deletes them after each test.
 */
#include "menus/framework/SelectorPreferences.h"

#include "utils/prefs/Prefs.h"
#include "tests/support/HeadlessGame.h"

#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Menu::MultipleSelectorCategories;
using Vexlings::Game::Menu::SelectorPreferences;
using Vexlings::Game::Utils::Scene;

class SelectorPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    // The keys are deleted while the game still exists. Left behind, the panel 1 stored for Bazaar
    // by the first test would be read by a later one that expects nothing stored.
    void TearDown() override {
        for (const char* key : {"Prefs||Bazaar||SelectedScene", "Prefs||Bazaar||SelectedPanel", "Prefs||Workshop||SelectedScene",
                                "Prefs||Workshop||SelectedPanel"})
            Engine::Prefs::DeleteKey(key);
        game.reset();
    }
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// The scene selectors and the panel selectors of a category keep their choices under keys of their
// own: a scene stored by one never reads as a panel index of the other, nor the other way round.
TEST_F(SelectorPreferencesTest, ScenesAndPanelsOfACategoryKeepSeparateKeys) {
    SelectorPreferences::SetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarRaces);
    SelectorPreferences::SetSelectedPanel(MultipleSelectorCategories::Bazaar, 1);
    EXPECT_EQ(Engine::Prefs::GetInt("Prefs||Bazaar||SelectedScene"), static_cast<int>(Scene::BazaarRaces));
    EXPECT_EQ(Engine::Prefs::GetInt("Prefs||Bazaar||SelectedPanel"), 1);
    EXPECT_EQ(SelectorPreferences::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses), Scene::BazaarRaces);
    // The arguments after the category are the default, 0, and the number of panels, 3. The answer
    // 1 differs from the default, so it must come from the store.
    EXPECT_EQ(SelectorPreferences::GetSelectedPanel(MultipleSelectorCategories::Bazaar, 0, 3), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("Prefs||Workshop||SelectedPanel")) << "the other category is untouched";
}

// What a stored value reads as, against the selector's choices.
TEST_F(SelectorPreferencesTest, AStoredValueOutsideTheSelectorsChoicesMeansTheDefault) {
    const std::vector<Scene> bazaar{Scene::BazaarFortresses, Scene::BazaarRaces, Scene::BazaarWeapons};
    struct SceneRow {
        const char* name;
        int stored;
        Scene expected;
    };
    // A value is accepted only if it equals one scene in the list. Ranked is a single scene but
    // not in it, and the union of Races and Weapons equals neither although both are listed.
    const SceneRow scenes[] = {
        {"a scene of the buttons", static_cast<int>(Scene::BazaarWeapons), Scene::BazaarWeapons},
        {"a scene no button opens", static_cast<int>(Scene::Ranked), Scene::BazaarFortresses},
        {"two scenes at once", static_cast<int>(Scene::BazaarRaces | Scene::BazaarWeapons), Scene::BazaarFortresses},
        {"no scene", 0, Scene::BazaarFortresses},
        {"a panel index", 2, Scene::BazaarFortresses},
        {"negative", -1, Scene::BazaarFortresses},
    };
    for (const SceneRow& row : scenes) {
        // Stored as a plain integer, because the rows include numbers such as -1 that stand for no
        // scene. Each row overwrites the one before, so nothing needs clearing between them.
        Vexlings::Game::Utils::Prefs::Set(MultipleSelectorCategories::Bazaar, row.stored);
        EXPECT_EQ(SelectorPreferences::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses, bazaar),
                  row.expected)
            << row.name;
    }
    struct PanelRow {
        const char* name;
        int stored;
        int expected;
    };
    // With 3 panels the valid indexes are 0 to 2, so 3 is the first one refused. The default, 1,
    // is neither 0 nor 2, which tells an accepted first or last panel from a fallback; refused
    // values are not clamped, as 7 gives 1 and not 2.
    const PanelRow panels[] = {
        {"first", 0, 0}, {"last", 2, 2}, {"past the last", 3, 1}, {"far past", 7, 1}, {"negative", -1, 1}, {"a scene", 4096, 1},
    };
    for (const PanelRow& row : panels) {
        Vexlings::Game::Utils::Prefs::SetPanel(MultipleSelectorCategories::Workshop, row.stored);
        EXPECT_EQ(SelectorPreferences::GetSelectedPanel(MultipleSelectorCategories::Workshop, 1, 3), row.expected) << row.name;
    }
    // Nothing stored: the default.
    EXPECT_EQ(SelectorPreferences::GetSelectedPanel(MultipleSelectorCategories::Bazaar, 1, 3), 1);
}

} // namespace
