/*
 * Selecting a button first deselects the others of its RadioGroup found under the parent, then
 * runs the inherited Select, so listeners hear the old button's false before the new one's true.
 */
#include "ui/toolkit/selection/NamedRadioButton.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

void NamedRadioButton::SetSelected(bool value) {
    // A repeated value raises no event, which also ends the echo when the linked panel reports
    // back a change just made here.
    if (value == _selected) {
        _loopAvoidance = false;
        return;
    }
    if (!value) {
        Deselect();
        return;
    }
    Engine::SceneObject* own = gameObjectPtr();
    Engine::SceneObject* parent = own ? own->parentPtr() : nullptr;
    if (!parent) throw vx::InvalidOperationException("A named radio button needs a parent object");
    int highestIndex = 0;
    for (const auto& sibling : parent->GetComponentsInChildren<NamedRadioButton>(false)) {
        if (sibling.get() == this || sibling->RadioGroup != RadioGroup) continue;
        // The sibling's panel is left to its own exclusion group.
        sibling->_loopAvoidance = true;
        sibling->SetSelected(false);
        sibling->_loopAvoidance = false;
        if (auto* object = sibling->gameObjectPtr()) highestIndex = std::max(highestIndex, object->GetSiblingIndex());
    }
    Select();
    // With this button at index 1 and group members at 0 and 3, highestIndex is 3 and the button
    // moves there.
    if (BringForward && own->GetSiblingIndex() < highestIndex) own->SetSiblingIndex(highestIndex);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::NamedRadioButton);
