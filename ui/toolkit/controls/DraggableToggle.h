#pragma once
// An animated toggle that a finger drags open and shut: past the threshold share of the travel it
// switches and the slide takes over; in between the element follows the finger.

#include "ui/toolkit/controls/AnimatedToggle.h"

namespace Vexlings::Game::Menu {

class DraggableToggle : public Engine::ComponentBase<DraggableToggle, AnimatedToggle>,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    float DragTresholdPercent = 0.4f;

    template <class V>
    static void Fields(V& v) {
        AnimatedToggle::Fields(v);
        v.Value("DragTresholdPercent", &DraggableToggle::DragTresholdPercent);
    }

    // The element's offset from the initial position along the axis.
    float CurrentDrag() const noexcept { return _currentDrag; }
    void SetCurrentDrag(float value);
    bool IsDragging() const noexcept { return _isDragging; }

    void Toggle() override;
    float TerminateDrag() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Initialize() override;

private:
    bool _isDragging = false;
    float _dragTreshold = 0.0f;
    float _currentDrag = 0.0f;
};

} // namespace Vexlings::Game::Menu
