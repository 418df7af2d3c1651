#pragma once
// A component that turns the pointer events its object receives into listener calls, one list per
// kind of event, for objects that react to a pointer without being a control. It takes part in
// pointer presses, clicks and hovering only, so it never takes a drag away from a scroll view above.

#include "engine/core/Component.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/PointerEventData.h"

#include <cstddef>
#include <vector>

namespace Engine {

class EventTrigger final : public ComponentBase<EventTrigger>,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    enum class EventTriggerType : int { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        InterfaceEvent<BaseEventData&> callback;
    };

    // The entries in the order they were added; several may name one kind of event.
    std::vector<Entry>& triggers() { return _triggers; }
    const std::vector<Entry>& triggers() const { return _triggers; }

    void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    // A listener often holds the component it calls, on this object or above it: gone with the trigger.
    void ReleaseReferences() override {
        Component::ReleaseReferences();
        _triggers.clear();
    }

private:
    void Execute(EventTriggerType id, BaseEventData& eventData) {
        // Entries a listener adds take part from the next event (an invocation works on its own
        // snapshot of the listeners, so the list may grow meanwhile).
        const std::size_t count = _triggers.size();
        for (std::size_t i = 0; i < count && i < _triggers.size(); ++i)
            if (_triggers[i].eventID == id) _triggers[i].callback.Invoke(eventData);
    }

    std::vector<Entry> _triggers;
};

} // namespace Engine
