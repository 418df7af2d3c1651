/*
 * Runs one pass per frame that turns input into handler calls. Update settles the layout, lets the
 * mouse and then the touches go through ProcessPointer, and ends with the keyboard. Each pointer
 * has a record in _pointers that carries its press, hover and drag state from frame to frame, and
 * every step reads and updates that record. Handlers may destroy objects or change the selection,
 * so the steps hold objects by reference and test them again between calls.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/UiRaycaster.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace Engine {
namespace {

// Presses on one object closer than this (unscaled seconds) count as one multi-click.
constexpr float kMultiClickTime = 0.3f;

EventSystem*& Current() {
    static EventSystem* current = nullptr;
    // Asked at every frame: after the first time, the hook costs a load and a test.
    static const bool hooked = [] {
        // Clears the pointer when the loop resets, so the next run can install its own event
        // system.
        Loop::AddResetHook([] { Current() = nullptr; });
        return true;
    }();
    (void)hooked;
    return current;
}

SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parentPtr())
        for (SceneObject* y = b; y; y = y->parentPtr())
            if (x == y) return x;
    return nullptr;
}

// Compares squares, which avoids a square root. With a threshold of 10, a move of (6, 8) gives 36
// + 64 = 100 and starts the drag, while (6, 7) gives 85 and does not.
bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

} // namespace

EventSystem* EventSystem::current() {
    EventSystem* e = Current();
    return e && !e->IsDestroyed() ? e : nullptr;
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* e = current()) return e;
    auto holder = SceneObject::Create("EventSystem");
    DontDestroyOnLoad(holder);
    holder->AddComponent<EventSystem>();
    // Awake of the new component fills in the pointer that current() reads.
    return current();
}

void EventSystem::Awake() {
    // The first event system keeps the place. A later one stays idle, because Update returns at
    // once unless it is the current one.
    if (!current()) Current() = this;
}

void EventSystem::OnDestroy() {
    // Tests for itself first, so that destroying an idle event system leaves the running one in
    // place.
    if (Current() == this) Current() = nullptr;
}

PointerEventData& EventSystem::GetPointerData(int pointerId) {
    auto& slot = _pointers[pointerId];
    // A record is made the first time an id is seen. It lives on the heap until it is erased, so
    // _mouse can point to it across frames.
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = pointerId;
    }
    return *slot;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const { return UiRaycaster::RaycastAll(screenPoint); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerEnter.alive();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    // A handler that selects something else while selection changes is ignored.
    if (_selectionGuard) return;
    // Selecting the same object again sends nothing. Null still goes through while _selected holds
    // a value, so a reference to an object that is gone gets cleared too.
    if (_selected.get() == selected && (selected || !_selected.has_value())) return;
    _selectionGuard = true;
    BaseEventData data;
    // The new selection is stored before either handler runs, so OnDeselect and OnSelect both see
    // it as the current one.
    vx::ObjectRef<SceneObject> previous = std::exchange(_selected, vx::ObjectRef<SceneObject>(selected));
    if (previous.alive()) ExecuteEvents::Execute<IDeselectHandler>(previous.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selectionGuard = false;
}

// A press inside the selected object keeps the selection, because the nearest select handler is
// compared rather than the object hit. Any other press clears it before the down handlers run, and
// these may then select something.
void EventSystem::DeselectIfSelectionChanged(SceneObject* currentOverGo) {
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != _selected.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Update() {
    if (current() != this) return;
    // Hit tests see this frame's layout.
    LayoutRebuilder::Update();
    if (_selected.has_value() && !_selected.alive()) _selected.reset();
    // Most frames have no pointer event: a mouse the last pass left resting is still resting, unless
    // what it entered has gone since (then it leaves it), and there is no touch to look at.
    const std::uint64_t pointerEvents = Input::pointerEventCount();
    // _mouseResting is tested before _mouse is used: it is true only while _mouse points to a
    // record.
    const bool unchanged = _mouseResting && pointerEvents == _pointerEventsSeen && Input::touches().empty() &&
                           (_mouse->pointerEnter.alive() || !_mouse->pointerEnter.has_value());
    if (!unchanged) {
        _pointerEventsSeen = pointerEvents;
        ProcessMouse();
        ProcessTouches();
    }
    ProcessKeyboard();
}

void EventSystem::ProcessMouse() {
    Vector3 mouse = Input::mousePosition();
    Vector2 position{mouse.x, mouse.y};
    PointerEventData& data = GetPointerData(kMouseLeftId);
    _mouse = &data;
    _mouseResting = false;
    // Taken before the position is overwritten, as it is the distance from the last one.
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = Input::mouseScrollDelta();
    data.button = PointerEventData::InputButton::Left;
    bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
    // Nothing to hit-test while the pointer rests and no button or wheel changes: hover stays.
    if (!pressed && !released && !data.IsPointerMoving() && !data.IsScrolling() && !data.pointerDrag.alive() &&
        (data.pointerEnter.alive() || !data.pointerEnter.has_value())) {
        _mouseResting = true;
        return;
    }
    ProcessPointer(data, pressed, released);
    // Comes after ProcessPointer, so the scroll goes to what this frame's raycast hit.
    if (data.IsScrolling()) {
        SceneObject* target = data.pointerCurrentRaycast.gameObject.get();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::ProcessTouches() {
    for (const Touch& touch : Input::touches()) {
        PointerEventData& data = GetPointerData(touch.fingerId);
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger that has just come down has no earlier position to measure from, so its
        // movement starts at zero.
        data.delta = pressed ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        data.scrollDelta = Vector2::zero();
        data.button = PointerEventData::InputButton::Left;
        if (!pressed && !released && !data.IsPointerMoving()) continue;
        ProcessPointer(data, pressed, released);
        if (released) {
            // A lifted finger leaves whatever it was over.
            HandlePointerExitAndEnter(data, nullptr);
            // Should a finger share the mouse's id, the erase below would leave _mouse pointing at
            // a freed record, so it is cleared first.
            if (&data == _mouse) {
                _mouse = nullptr;
                _mouseResting = false;
            }
            _pointers.erase(touch.fingerId);
        }
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    data.Reset();
    data.pointerCurrentRaycast = UiRaycaster::Raycast(data.position);
    // All three steps use the raycast above. The press comes first because it sets the drag target
    // and start position that ProcessDrag needs.
    ProcessPress(data, pressed, released);
    ProcessMove(data);
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo);
        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // With no down handler, the click handler counts as the pressed object, so repeated clicks
        // on it can still be counted.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        float time = Time::unscaledTime();
        if (newPressed && newPressed == data.lastPress.get()) {
            // The gap runs from press to press. Presses at 1.0, 1.2 and 1.6 seconds count 1, 2 and
            // 1 again, as 0.4 is over the limit.
            data.clickCount = time - data.clickTime < kMultiClickTime ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = time;
        data.pointerPress = vx::ObjectRef<SceneObject>(newPressed);
        data.lastPress = vx::ObjectRef<SceneObject>(newPressed);
        data.rawPointerPress = vx::ObjectRef<SceneObject>(currentOverGo);
        // Kept apart from pointerPress, since a child may handle the down while an ancestor
        // handles the click.
        data.pointerClick = vx::ObjectRef<SceneObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo));
        data.pointerDrag = vx::ObjectRef<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (data.pointerDrag.alive())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    // Not an else: a press and release within one frame run both blocks. The order is up, click,
    // drop, end drag, and dragging and pointerDrag are cleared last because drop and end drag
    // depend on them.
    if (released) {
        if (data.pointerPress.alive())
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // The release must find the same click handler as the press, so sliding off a button
        // before letting go cancels the click.
        if (data.eligibleForClick && clickHandler && data.pointerClick.get() == clickHandler)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        if (data.pointerDrag.alive() && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, [&](IDropHandler& h) { h.OnDrop(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
        data.pointerClick.reset();
        if (data.pointerDrag.alive() && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag.reset();
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget) {
    // With no new target, or when the entered object is gone, there is no hierarchy to compare.
    // Everything still alive in the hovered list is told to exit instead.
    if (!newEnterTarget || !data.pointerEnter.alive()) {
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered)
            if (h.alive()) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.pointerEnter.reset();
        if (!newEnterTarget) return;
    }
    if (data.pointerEnter.get() == newEnterTarget) return;
    // Ancestors shared by both objects get neither call. Moving from Panel/A to Panel/B exits A
    // and enters B, while Panel stays hovered. With nothing entered before, the root is null and
    // the whole chain up from the target is entered.
    SceneObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (data.pointerEnter.alive()) {
        for (SceneObject* t = data.pointerEnter.get(); t && t != commonRoot; t = t->parentPtr()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(data.hovered, [t](const vx::ObjectRef<SceneObject>& h) { return h.get() == t; });
        }
    }
    data.pointerEnter = vx::ObjectRef<SceneObject>(newEnterTarget);
    for (SceneObject* t = newEnterTarget; t && t != commonRoot; t = t->parentPtr()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(t);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag.alive()) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(_pixelDragThreshold),
                                          data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Tested again because the begin handler may have destroyed the dragged object.
    if (!data.dragging || !data.pointerDrag.alive()) return;
    // A press that became a drag is no longer a click.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        // The pressed object gets its up call now. pointerPress is then cleared, so the release
        // does not send a second one.
        if (data.pointerPress.alive())
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessKeyboard() {
    if (!_selected.alive()) return;
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(_selected.get(), [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    // An update handler that marks the event used keeps the return and escape keys from becoming
    // submit and cancel this frame.
    if (!_selected.alive() || data.used()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        ExecuteEvents::Execute<ISubmitHandler>(_selected.get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
    // Submit may have destroyed or changed the selection, so it is tested again, and cancel goes
    // to whatever is selected by then.
    if (_selected.alive() && Input::GetKeyDown(KeyCode::Escape))
        ExecuteEvents::Execute<ICancelHandler>(_selected.get(), [&](ICancelHandler& h) { h.OnCancel(data); });
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::EventSystem);
