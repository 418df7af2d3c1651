#pragma once
// A card inside a scrolling list: a drag over it scrolls the list (the drag goes on to the list), and
// only a short tap that hardly moved is a click.

#include "ui/toolkit/controls/PurchasableEntityControl.h"

#include "engine/core/Time.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class EntityMappedControlImprovedClickability : public PurchasableEntityControl<T>,
                                                public Engine::IPointerDownHandler,
                                                public Engine::IPointerUpHandler,
                                                public Engine::IBeginDragHandler,
                                                public Engine::IDragHandler,
                                                public Engine::IEndDragHandler {
public:
    static constexpr float CLICK_TIME_THRESHOLD = 0.4f;
    static constexpr float CLICK_DISTANCE_THRESHOLD = 50.0f;

    void OnPointerDown(Engine::PointerEventData&) override { _clickTime = Engine::Time::unscaledTime(); }
    void OnPointerUp(Engine::PointerEventData& eventData) override {
        Engine::Vector2 moved = eventData.position - eventData.pressPosition;
        if (Engine::Time::unscaledTime() - _clickTime <= CLICK_TIME_THRESHOLD && std::fabs(moved.x) <= CLICK_DISTANCE_THRESHOLD &&
            std::fabs(moved.y) <= CLICK_DISTANCE_THRESHOLD)
            this->HandleClick();
    }
    void OnBeginDrag(Engine::PointerEventData& eventData) override {
        if (auto* container = Container<Engine::IBeginDragHandler>()) container->OnBeginDrag(eventData);
    }
    void OnDrag(Engine::PointerEventData& eventData) override {
        if (auto* container = Container<Engine::IDragHandler>()) container->OnDrag(eventData);
    }
    void OnEndDrag(Engine::PointerEventData& eventData) override {
        if (auto* container = Container<Engine::IEndDragHandler>()) container->OnEndDrag(eventData);
    }

protected:
    EntityMappedControlImprovedClickability() = default;

    // Clicks come from the pointer going up, not from the ordinary click.
    void OnPointerClickEntry(Engine::PointerEventData&) override {}

private:
    // The first drag receiver on the parent or its ancestors, looked up once; when it also handles
    // that kind of drag event, that handler.
    template <class H>
    H* Container() {
        if (!_lookedForContainer) {
            _lookedForContainer = true;
            Engine::SceneObject* parent = this->gameObjectPtr() ? this->gameObjectPtr()->parentPtr() : nullptr;
            if (Engine::SceneObject* receiver = Engine::ExecuteEvents::GetEventHandler<Engine::IDragHandler>(parent))
                for (const auto& c : receiver->components())
                    if (dynamic_cast<Engine::IDragHandler*>(c.get())) {
                        _scrollableContainer = c;
                        break;
                    }
        }
        if (!_scrollableContainer.alive()) return nullptr;
        return dynamic_cast<H*>(_scrollableContainer.get());
    }

    float _clickTime = 0.0f;
    vx::ObjectRef<Engine::Component> _scrollableContainer;
    bool _lookedForContainer = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
