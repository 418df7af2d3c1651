#pragma once
// An interface element the pointer drags over the current menu canvas: while dragged it draws above
// everything and lets the pointer through to the zone under it, and it goes back where the drag
// started when it is told to, or when it is released without a zone taking it.

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"

#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls {

class Draggable : public Engine::ComponentBase<Draggable>,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
public:
    // Template settings: whether a release returns the element, whether it follows the pointer, and
    // the object that actually moves (the element's own rectangle when none).
    bool RevertWhenReleased = false;
    bool FollowTheCursor = true;
    vx::ObjectRef<Engine::RectTransform> DraggedObject;

    template <class V>
    static void Fields(V& v) {
        v.Value("RevertWhenReleased", &Draggable::RevertWhenReleased);
        v.Value("FollowTheCursor", &Draggable::FollowTheCursor);
        v.Link("DraggedObject", &Draggable::DraggedObject);
        v.Value("IsDraggingDisabled", &Draggable::_isDraggingDisabled);
    }

    // The element being dragged now, shared by all: at most one at a time.
    static Draggable* ItemBeingDragged() noexcept;

    bool IsDraggingDisabled() const noexcept { return _isDraggingDisabled; }
    // Every image below the element (inactive ones included) takes the pointer exactly when
    // dragging is allowed.
    void SetIsDraggingDisabled(bool value);
    const std::vector<vx::ObjectRef<Engine::Image>>& ChildImages();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    // Back to where the current drag started; with `revertToInitialParent` the place the element
    // had when it was enabled becomes that start first.
    virtual void Reset(bool revertToInitialParent);
    // Whether the current drag ends with a return.
    void SetOneTimeRevert(bool revertingThisTime) noexcept { _revertingThisTime = revertingThisTime; }
    bool RevertingThisTime() const noexcept { return _revertingThisTime; }

    vx::Event<Draggable*>& BeginDrag() { return _beginDrag; }
    vx::Event<Draggable*>& Dragging() { return _dragging; }
    vx::Event<Draggable*>& EndDrag() { return _endDrag; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void SetChildRaycasts(bool value);

    vx::ObjectRef<Engine::SceneObject> _initialParent;
    Engine::Vector2 _initialPosition;
    vx::ObjectRef<Engine::SceneObject> _startingParent;
    Engine::Vector2 _startingPosition;
    bool _revertingThisTime = false;
    bool _originallyAnchoredToCorners = false;
    vx::ObjectRef<Engine::CanvasGroup> _tempCanvasGroup;
    bool _isDraggingDisabled = false;
    std::vector<vx::ObjectRef<Engine::Image>> _childImages;
    vx::Event<Draggable*> _beginDrag, _dragging, _endDrag;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
