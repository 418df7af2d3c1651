/*
 * Keeps a member's selection and its toggle in step in both directions: Show and Hide flip the
 * toggle, and the toggle's change event calls SetSelected. The circle ends because SetSelected
 * returns at once when the value is already set, and Show and Hide flip only a toggle in the other
 * state.
 */
#include "ui/toolkit/exclusion/AppearingMutuallyExclusive.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

Menu::AppearingToggle& Required(const vx::ObjectRef<Menu::AppearingToggle>& toggle) {
    if (!toggle.alive()) throw vx::InvalidOperationException("An appearing exclusive member needs its animated toggle");
    return *toggle;
}

} // namespace

void AppearingMutuallyExclusive::ReleaseReferences() {
    MutuallyExclusive::ReleaseReferences();
    // The handler has to come off while both references still hold; they are emptied below.
    if (_animatedToggle.alive()) _animatedToggle->ToggleChange().Remove(_toggleHandler);
    _animatedToggle = {};
    _toggleHandler = {};
}

void AppearingMutuallyExclusive::Initialize() {
    MutuallyExclusive::Initialize();
    if (!_animatedToggle.alive()) return;
    _toggleHandler = vx::Delegate<void(bool)>::FromCallable(
        "AppearingMutuallyExclusive.ToggleChange", [this](bool on) { SetSelected(on); }, vx::ObjectRef<vx::Object>(this));
    _animatedToggle->ToggleChange().Add(_toggleHandler);
    // With InitiallySelected true and the toggle off, one flip brings them in line before the base
    // applies the initial state.
    if (_animatedToggle->Toggled() != InitiallySelected) _animatedToggle->Toggle();
}

void AppearingMutuallyExclusive::Show() {
    auto& toggle = Required(_animatedToggle);
    if (!toggle.Toggled()) toggle.Toggle();
}

void AppearingMutuallyExclusive::Hide() {
    auto& toggle = Required(_animatedToggle);
    if (toggle.Toggled()) toggle.Toggle();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::AppearingMutuallyExclusive);
