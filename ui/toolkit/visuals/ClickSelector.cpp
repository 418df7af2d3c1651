/*
 * Turns each pointer click into a Clicked event that carries this object as its ISelectorUi, and
 * keeps no selected state of its own.
 */
#include "ui/toolkit/visuals/ClickSelector.h"

#include "runtime/events/SafeInvoke.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

std::string ClickSelector::Name() const {
    if (!_customName.empty()) return _customName;
    const auto* object = gameObjectPtr();
    return object ? object->name() : std::string();
}

void ClickSelector::OnPointerClick(Engine::PointerEventData&) {
    Utils::ExtensionMethods::SafeInvoke(_clicked, static_cast<ISelectorUi*>(this));
}

void ClickSelector::ReleaseReferences() {
    Engine::ComponentBase<ClickSelector>::ReleaseReferences();
    // Dropping the listeners here means the event no longer holds on to whatever they captured.
    _clicked.Clear();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ClickSelector);
