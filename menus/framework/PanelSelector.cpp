/*
 * Shows one panel of a set and hides the others, storing the choice as the panel's index. The base
 * class calls Initialize on waking to fill _ids, and the index conversions rely on that list.
 * Reordering the scene's selections therefore changes which panel a stored number means.
 */
#include "menus/framework/PanelSelector.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::PanelSelector);

namespace Vexlings::Game::Menu {

PanelSelector::Buttons PanelSelector::SelectionButtons() const {
    Buttons buttons;
    for (const auto& selection : _selectionButtons) buttons.emplace_back(selection.Button, selection.Panel.get());
    return buttons;
}

void PanelSelector::Initialize() {
    _ids.clear();
    for (const auto& selection : _selectionButtons) _ids.push_back(selection.Panel);
}

// A null panel matches no living entry, so all are hidden.
void PanelSelector::LoadSelectedElement(Engine::SceneObject* panel) {
    for (const auto& id : _ids)
        if (id.alive()) id->SetActive(id.get() == panel);
}

bool PanelSelector::IsActive(Engine::SceneObject* panel) const { return panel && panel->activeInHierarchy(); }

Engine::SceneObject* PanelSelector::ParseInt(int number) {
    // With three panels, 0 to 2 are valid and 3 is logged. The sign is tested before the cast,
    // which would turn -1 into a huge index.
    if (number >= 0 && static_cast<std::size_t>(number) < _ids.size()) return _ids[static_cast<std::size_t>(number)].get();
    Engine::Debug::LogError(vx::Format("Unable to select element #{0}", number));
    return DefaultElement();
}

int PanelSelector::GetInt(Engine::SceneObject* panel) const {
    for (std::size_t i = 0; i < _ids.size(); ++i)
        if (_ids[i].get() == panel) return static_cast<int>(i);
    return -1;
}

Engine::SceneObject* PanelSelector::DefaultElement() const {
    // A default that is not among the panels is ignored in favour of the first; with no panels the
    // result is null.
    if (_defaultElement.alive() && GetInt(_defaultElement.get()) >= 0) return _defaultElement.get();
    return _ids.empty() ? nullptr : _ids.front().get();
}

void PanelSelector::ReleaseReferences() {
    Base::ReleaseReferences();
    _ids.clear();
}

} // namespace Vexlings::Game::Menu
