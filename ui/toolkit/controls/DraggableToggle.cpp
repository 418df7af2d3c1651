/*
 * Turns pointer movement into an offset along the toggle's axis and switches the state once that
 * offset passes a threshold. OnDrag feeds SetCurrentDrag, which either moves the element or calls
 * SetToggled; that leads back to TerminateDrag, where the offset is set to the reached end.
 */
#include "ui/toolkit/controls/DraggableToggle.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Menu {

// A travel of 200 and a share of 0.4 give a threshold of 80.
void DraggableToggle::Initialize() { _dragTreshold = Travel() * DragTresholdPercent; }

void DraggableToggle::SetCurrentDrag(float value) {
    value = std::clamp(value, std::min(OffPos, OnPos), std::max(OffPos, OnPos));
    if (value == _currentDrag) return;
    _currentDrag = value;
    // With OffPos 0, OnPos 200 and a threshold of 80, an off toggle switches on at 80 and an on
    // toggle switches off at 120. Both branches return without placing the element, since the
    // slide has been started.
    if (std::fabs(value) >= _dragTreshold && !Toggled()) {
        SetToggled(true);
        return;
    }
    if (std::fabs(value) <= Travel() - _dragTreshold && Toggled()) {
        SetToggled(false);
        return;
    }
    if (Engine::RectTransform* element = Element()) element->SetAnchoredPosition(AlongAxis(value));
}

float DraggableToggle::TerminateDrag() {
    const float remaining = AnimatedToggle::TerminateDrag();
    _currentDrag = Toggled() ? OnPos : OffPos;
    return remaining;
}

void DraggableToggle::Toggle() {
    // A click that ends a drag is not a toggle.
    if (!_isDragging) SetToggled(!Toggled());
    _isDragging = false;
}

void DraggableToggle::OnBeginDrag(Engine::PointerEventData&) { _isDragging = true; }

void DraggableToggle::OnDrag(Engine::PointerEventData& eventData) {
    SetCurrentDrag(_currentDrag + (HorizontalToggle() ? eventData.delta.x : eventData.delta.y));
}

void DraggableToggle::OnEndDrag(Engine::PointerEventData&) {
    // Released short of the threshold, the element slides back to the end that belongs to its
    // unchanged state.
    TerminateDrag();
    _isDragging = false;
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::DraggableToggle);
