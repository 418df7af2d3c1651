/*
 * Moves an interface element with the pointer and puts it back when asked. OnEnable records a home
 * place, and OnBeginDrag records the place this drag started from, then lifts the element onto the
 * current canvas. OnDrag follows the pointer, and OnEndDrag calls Reset if the drag is still
 * marked to revert. A drop zone finds the element through the shared ItemBeingDragged and can
 * clear that mark, which has an effect only if the drop is handled before OnEndDrag.
 */
#include "menus/selection/Draggable.h"

#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiRaycaster.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {
// One element is dragged at a time, whichever screen it is on.
vx::ObjectRef<Draggable> g_itemBeingDragged;

Engine::Vector2 LocalXY(const Engine::RectTransform& rect) {
    const auto position = rect.transform().localPosition();
    return {position.x, position.y};
}
} // namespace

Draggable* Draggable::ItemBeingDragged() noexcept { return g_itemBeingDragged.alive() ? g_itemBeingDragged.get() : nullptr; }

// Gathered on first use and reused as long as the list is not empty, so callers test each
// reference in case an image has since been destroyed.
const std::vector<vx::ObjectRef<Engine::Image>>& Draggable::ChildImages() {
    if (_childImages.empty() && gameObjectPtr()) _childImages = gameObjectPtr()->GetComponentsInChildren<Engine::Image>(true);
    return _childImages;
}

void Draggable::SetChildRaycasts(bool value) {
    for (const auto& image : ChildImages())
        if (image.alive()) image->SetRaycastTarget(value);
}

void Draggable::SetIsDraggingDisabled(bool value) {
    _isDraggingDisabled = value;
    SetChildRaycasts(!value);
}

// The parent and position found here are the ones Reset(true) returns to, and they are taken anew
// on each enable. Without a configured DraggedObject the element moves its own rectangle.
void Draggable::OnEnable() {
    if (!DraggedObject.alive()) DraggedObject = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (DraggedObject.alive()) {
        _initialParent = vx::ObjectRef<Engine::SceneObject>(DraggedObject->gameObjectPtr()->parentPtr());
        _initialPosition = LocalXY(*DraggedObject);
        _originallyAnchoredToCorners = GuiExtensions::IsAnchoredOnCorners(*DraggedObject);
    }
    SetChildRaycasts(true);
}

void Draggable::OnDisable() { SetChildRaycasts(false); }

void Draggable::OnBeginDrag(Engine::PointerEventData&) {
    if (_isDraggingDisabled || !DraggedObject.alive()) return;
    g_itemBeingDragged = vx::ObjectRef<Draggable>(this);
    Engine::SceneObject* moved = DraggedObject->gameObjectPtr();
    _startingParent = vx::ObjectRef<Engine::SceneObject>(moved->parentPtr());
    // Parent and position are noted before the anchors and the parent change below, since a local
    // position means something only relative to the parent it was read under.
    _startingPosition = LocalXY(*DraggedObject);
    // A copy for this drag alone: SetOneTimeRevert can change how it ends while the
    // RevertWhenReleased setting stays as it was for the next one.
    _revertingThisTime = RevertWhenReleased;
    if (_originallyAnchoredToCorners) GuiExtensions::SetAnchorsToCenter(DraggedObject.get());
    if (const auto canvas = Utils::Geometry2dExtensions::GetCurrentCanvas(); canvas.alive()) {
        moved->SetParent(canvas->gameObjectPtr(), false);
        // Drawn last, so above everything else on the canvas.
        moved->SetAsLastSibling();
    }
    auto group = gameObjectPtr()->GetComponent<Engine::CanvasGroup>();
    if (!group) {
        group = gameObjectPtr()->AddComponent<Engine::CanvasGroup>();
        // Remembered only when added here, so OnEndDrag never destroys a group the element already
        // had.
        _tempCanvasGroup = group;
    }
    // The pointer passes through the dragged element to the zone under it, which takes the drop.
    group->SetBlocksRaycasts(false);
    Utils::ExtensionMethods::SafeInvoke(_beginDrag, this);
}

void Draggable::OnDrag(Engine::PointerEventData& eventData) {
    if (_isDraggingDisabled || !DraggedObject.alive()) return;
    if (FollowTheCursor) {
        // The pointer's screen position is converted into the space of the current parent,
        // normally the canvas since OnBeginDrag. If there is no parent rectangle or the conversion
        // fails, the element stays put, but listeners are still told of the drag.
        Engine::SceneObject* parent = DraggedObject->gameObjectPtr()->parentPtr();
        const auto parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : vx::ObjectRef<Engine::RectTransform>();
        Engine::Vector2 local;
        if (parentRect && Engine::UiRaycaster::ScreenPointToLocalPointInRectangle(*parentRect, eventData.position, local))
            DraggedObject->transform().SetLocalPosition({local.x, local.y, 0.0f});
    }
    Utils::ExtensionMethods::SafeInvoke(_dragging, this);
}

void Draggable::OnEndDrag(Engine::PointerEventData&) {
    if (_isDraggingDisabled) return;
    if (_tempCanvasGroup.alive()) {
        // Gone at once: the next press must reach the element again.
        _tempCanvasGroup->SetBlocksRaycasts(true);
        Engine::Destroy(_tempCanvasGroup);
        _tempCanvasGroup.reset();
    }
    if (_revertingThisTime) Reset(false);
    // Listeners run after any return, so they see the element where it ended up, and
    // ItemBeingDragged still names it until they are done.
    Utils::ExtensionMethods::SafeInvoke(_endDrag, this);
    if (g_itemBeingDragged.get() == this) g_itemBeingDragged.reset();
}

// With true, the home place replaces the recorded start for good, so a later Reset(false) before
// another drag also goes home.
void Draggable::Reset(bool revertToInitialParent) {
    if (revertToInitialParent) {
        _startingParent = _initialParent;
        _startingPosition = _initialPosition;
    }
    if (!DraggedObject.alive()) return;
    Engine::SceneObject* moved = DraggedObject->gameObjectPtr();
    // The parent goes first because the position set next is local to it. If the old parent is
    // gone, the element keeps its current one and only its position is restored.
    if (_startingParent.alive() && moved->parentPtr() != _startingParent.get()) moved->SetParent(_startingParent.get(), false);
    DraggedObject->transform().SetLocalPosition({_startingPosition.x, _startingPosition.y, 0.0f});
    if (_originallyAnchoredToCorners) GuiExtensions::SetAnchorsToCorners(DraggedObject.get());
}

void Draggable::OnDestroy() {
    // Only the element that holds the shared reference clears it, so destroying another one does
    // not interrupt a drag in progress.
    if (g_itemBeingDragged.get() == this) g_itemBeingDragged.reset();
}

void Draggable::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // The places of play point up the hierarchy that holds this element.
    _initialParent.reset();
    _startingParent.reset();
    _tempCanvasGroup.reset();
    _childImages.clear();
    _beginDrag.Clear();
    _dragging.Clear();
    _endDrag.Clear();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::Draggable);
