#pragma once
// An interface element that receives the draggable elements released over it, by its drop mode,
// and tells its listeners of every drop it did not refuse.

#include "menus/selection/DropMode.h"

#include "base/types/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

class Draggable;

class DropZone : public Engine::ComponentBase<DropZone>, public Engine::IDropHandler {
public:
    DropMode Mode = DropMode::DoNotReplace;

    template <class V>
    static void Fields(V& v) {
        v.Value("DropMode", &DropZone::Mode);
    }

    // The element being dragged is released over the zone: an incompatible one changes nothing and
    // raises nothing; otherwise the mode decides, then Dropped is raised.
    void OnDrop(Engine::PointerEventData& eventData) override;
    // Takes the item: it becomes a child of the zone at the zone's place and stays there.
    virtual void AcceptItem(Draggable* item);
    virtual bool IsItemCompatible(Draggable* droppedItem) const { return true; }

    vx::Event<DropZone*, Draggable*>& Dropped() { return _dropped; }
    void ReleaseReferences() override;

private:
    vx::Event<DropZone*, Draggable*> _dropped;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
