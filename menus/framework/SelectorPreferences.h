#pragma once
// What the menus' selectors remember across runs, per selector category: the scene a scene selector
// last opened and the panel a panel selector last showed, each under a key of its own. A stored
// value that no longer names a choice of the selector (a scene none of its buttons opens, a negative
// or out-of-range panel index) means the selector's default.

#include "runtime/GameScene.h"
#include "utils/prefs/MultipleSelectorCategories.h"

#include <vector>

namespace Vexlings::Game::Menu {

class SelectorPreferences {
public:
    SelectorPreferences() = delete;

    // The stored scene of the category when it is one scene (not Invalid, one flag), else
    // `defaultScene`; NotSupportedException for an unknown category.
    static Utils::Scene GetSelectedScene(MultipleSelectorCategories category, Utils::Scene defaultScene);
    // The same, and the scene must be one of `choices` (the scenes of the selector's buttons).
    static Utils::Scene GetSelectedScene(MultipleSelectorCategories category, Utils::Scene defaultScene,
                                         const std::vector<Utils::Scene>& choices);
    static void SetSelectedScene(MultipleSelectorCategories category, Utils::Scene scene);

    // The stored panel index when it lies in [0, panelCount), else `defaultIndex`.
    static int GetSelectedPanel(MultipleSelectorCategories category, int defaultIndex, int panelCount);
    static void SetSelectedPanel(MultipleSelectorCategories category, int index);
};

} // namespace Vexlings::Game::Menu
