/*
 * Decides what happens to the dragged element when it is released over this zone. OnDrop takes the
 * element from Draggable::ItemBeingDragged, sends it back or accepts it according to Mode, and
 * then raises the dropped event.
 */
#include "menus/selection/DropZone.h"

#include "menus/selection/Draggable.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

void DropZone::OnDrop(Engine::PointerEventData&) {
    Draggable* item = Draggable::ItemBeingDragged();
    if (!IsItemCompatible(item)) return;
    if (item) {
        switch (Mode) {
        case DropMode::Disabled:
        case DropMode::DoNotReplace:
            item->Reset(false);
            break;
        case DropMode::Replace:
            // Held elements go to the place they had when enabled, as their last drag may have
            // started in another zone. The new item is skipped because it may itself lie below
            // this zone.
            for (const auto& held : gameObjectPtr()->GetComponentsInChildren<Draggable>(true))
                if (held.alive() && held.get() != item) held->Reset(true);
            AcceptItem(item);
            break;
        case DropMode::Stack:
            AcceptItem(item);
            break;
        default:
            throw vx::NotImplementedException(vx::Format("{0} drop mode is not supported.", Mode));
        }
    }
    // Raised for refused items too, and with a null item if nothing is being dragged and the
    // compatibility check lets that pass.
    Utils::ExtensionMethods::SafeInvoke(_dropped, this, item);
}

void DropZone::AcceptItem(Draggable* item) {
    Engine::SceneObject* object = item->gameObjectPtr();
    object->SetParent(gameObjectPtr(), false);
    object->transform().SetPosition(transform().position());
    // Cancels the return for this drag, so OnEndDrag leaves the element here even when
    // RevertWhenReleased is set.
    item->SetOneTimeRevert(false);
}

void DropZone::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _dropped.Clear();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::DropZone);
