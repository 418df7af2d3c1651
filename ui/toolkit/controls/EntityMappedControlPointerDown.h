#pragma once
// A view that acts when the pointer goes down rather than at the click.

#include "ui/toolkit/controls/EntityMappedControl.h"

#include "engine/ui/events/EventInterfaces.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class EntityMappedControlPointerDown : public EntityMappedControl<T>, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData&) override { this->HandleClick(); }

protected:
    EntityMappedControlPointerDown() = default;

    void OnPointerClickEntry(Engine::PointerEventData&) override {}
};

} // namespace Vexlings::Game::Battlefield::GUI
