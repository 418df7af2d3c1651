#include "ui/toolkit/controls/AppearingToggle.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Menu {

void AppearingToggle::Toggle() {
    auto* object = gameObjectPtr();
    if (!Toggled() && object) object->SetActive(true);
    AnimatedToggle::Toggle();
    if (!Toggled() && object) object->SetActive(false);
}

void AppearingToggle::Show() {
    if (auto* object = gameObjectPtr()) object->SetActive(true);
    if (!Toggled()) Toggle();
}

void AppearingToggle::Hide() {
    if (Toggled()) Toggle();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AppearingToggle);
