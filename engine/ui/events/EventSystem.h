#pragma once
// Turns the frame's pointer and keyboard input into interface events: raycasts the mouse and every
// finger through the canvases, tells objects when a pointer enters and leaves them, goes down, up,
// clicks (down and up on the same handler), drags (after the pointer moved beyond the drag
// threshold), drops and scrolls, keeps the selected object (selection moves to what a press hits)
// and hands it the keyboard: every frame, the return key (submit) and the escape key (cancel).
// There is one in the running game: a canvas makes it when it is first enabled.

#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class EventSystem final : public ComponentBase<EventSystem> {
public:
    // Before the game's own components, so that they see this frame's clicks in their Update.
    static constexpr int kExecutionOrder = -1000;
    static constexpr int kMouseLeftId = -1;

    // The running event system, or null.
    static EventSystem* current();
    // Makes one (on an object kept across scene loads) when none runs.
    static EventSystem* EnsureExists();

    const vx::ObjectRef<SceneObject>& currentSelectedGameObject() const { return _selected; }
    void SetSelectedGameObject(SceneObject* selected);
    // Screen pixels a press must move before it becomes a drag.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { _pixelDragThreshold = value; }

    // Whether a pointer (the mouse: kMouseLeftId) is over an interface graphic now.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;
    // Topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The state of a pointer as the last frame left it; null for one never seen.
    const PointerEventData* PointerData(int pointerId) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    EventSystem() = default;

    // A copy keeps the settings, not the pointers nor the selection.
    template <class V>
    static void Fields(V& v) {
        v.Value("pixelDragThreshold", &EventSystem::_pixelDragThreshold);
    }

private:
    PointerEventData& GetPointerData(int pointerId);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);
    void DeselectIfSelectionChanged(SceneObject* currentOverGo);
    void ProcessKeyboard();

    vx::ObjectRef<SceneObject> _selected;
    int _pixelDragThreshold = 10;
    bool _selectionGuard = false;
    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    // The mouse as the last pass left it: resting (no move, button, wheel or drag, and over what it
    // entered or over nothing), with the input's pointer event count of that frame. While no pointer
    // event comes and no finger is down, a pass would find it resting again: the frame skips it.
    PointerEventData* _mouse = nullptr;
    bool _mouseResting = false;
    std::uint64_t _pointerEventsSeen = 0;
};

} // namespace Engine
