/*
 * Reads and writes selector choices through Prefs and checks them on reading only: the setters
 * store what they are given, and the getters replace an unusable value with the default.
 */
#include "menus/framework/SelectorPreferences.h"

#include "utils/prefs/Prefs.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Vexlings::Game::Menu {

namespace {

// Scene values are bit flags: 4 (binary 100) is one scene, 6 (binary 110) is two and is refused,
// as is 0.
bool IsOneScene(Utils::Scene scene) {
    const auto bits = static_cast<std::uint32_t>(scene);
    return bits != 0 && std::has_single_bit(bits);
}

} // namespace

Utils::Scene SelectorPreferences::GetSelectedScene(MultipleSelectorCategories category, Utils::Scene defaultScene) {
    const auto stored = static_cast<Utils::Scene>(Utils::Prefs::Get(category, static_cast<int>(defaultScene)));
    return IsOneScene(stored) ? stored : defaultScene;
}

Utils::Scene SelectorPreferences::GetSelectedScene(MultipleSelectorCategories category, Utils::Scene defaultScene,
                                                   const std::vector<Utils::Scene>& choices) {
    // The default is returned even when it is not among the choices.
    const Utils::Scene stored = GetSelectedScene(category, defaultScene);
    return std::find(choices.begin(), choices.end(), stored) != choices.end() ? stored : defaultScene;
}

void SelectorPreferences::SetSelectedScene(MultipleSelectorCategories category, Utils::Scene scene) {
    Utils::Prefs::Set(category, static_cast<int>(scene));
}

int SelectorPreferences::GetSelectedPanel(MultipleSelectorCategories category, int defaultIndex, int panelCount) {
    const int stored = Utils::Prefs::GetPanel(category, defaultIndex);
    // With panelCount 3, a stored 2 is kept while 3 or -1 gives defaultIndex, which is not
    // range-checked itself.
    return stored >= 0 && stored < panelCount ? stored : defaultIndex;
}

void SelectorPreferences::SetSelectedPanel(MultipleSelectorCategories category, int index) {
    Utils::Prefs::SetPanel(category, index);
}

} // namespace Vexlings::Game::Menu
