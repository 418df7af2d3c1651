#include "ui/toolkit/controls/AnimatedToggle.h"

#include "runtime/events/SafeInvoke.h"
#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Menu {

void AnimatedToggle::Toggle() {
    _toggled = !_toggled;
    Utils::ExtensionMethods::SafeInvoke(_toggleChange, _toggled);
}

void AnimatedToggle::ReleaseReferences() {
    Engine::ComponentBase<AnimatedToggle>::ReleaseReferences();
    _toggleChange.Clear();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AnimatedToggle);
