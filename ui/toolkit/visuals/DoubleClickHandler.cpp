/*
 * Turns single clicks into a double-click event by keeping one deadline: a click past it opens a
 * window, and a click inside it raises the event with the object.
 */
#include "ui/toolkit/visuals/DoubleClickHandler.h"

#include "runtime/events/SafeInvoke.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Battlefield::GUI {

void DoubleClickHandler::OnPointerClick(Engine::PointerEventData&) {
    const float now = Engine::Time::unscaledTime();
    if (now > _doubleClickTimeout) {
        _doubleClickTimeout = now + DOUBLE_CLICK_TIMEOUT;
        return;
    }
    // Zero closes the window, so clicks at 10.0, 10.3 and 10.4 raise one event, at 10.3.
    _doubleClickTimeout = 0.0f;
    Utils::ExtensionMethods::SafeInvoke(_doubleClicked, gameObjectPtr());
}

void DoubleClickHandler::ReleaseReferences() {
    Engine::ComponentBase<DoubleClickHandler>::ReleaseReferences();
    _doubleClicked.Clear();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::DoubleClickHandler);
