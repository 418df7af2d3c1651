#pragma once
// Lifts a portrait above its surroundings while it is being presented (the pre-battle loading
// animation pops its heads up one by one and resets them when it rewinds).

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine { class Canvas; }

namespace Vexlings::Game::Battlefield::GUI {

class StarringHead : public Engine::ComponentBase<StarringHead> {
public:
    StarringHead();
    ~StarringHead() override;

    // Scene data: the canvas on the portrait.
    vx::ObjectRef<Engine::Canvas> _head;

    template <class V>
    static void Fields(V& v) {
        v.Link("_head", &StarringHead::_head);
    }

    // The portrait sorts on its own, above its parent canvas.
    void PopUp();
    void Reset();
};

} // namespace Vexlings::Game::Battlefield::GUI
