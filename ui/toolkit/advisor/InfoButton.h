#pragma once
// A tap target that has the help advisor explain one thing: its hint, shown on a click.

#include "ui/toolkit/advisor/Hint.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Vexlings::Game::Battlefield::GUI {

class InfoButton : public Engine::ComponentBase<InfoButton>, public Engine::IPointerClickHandler {
public:
    vx::ObjectRef<Hint> _hint;

    template <class V>
    static void Fields(V& v) {
        v.Link("_hint", &InfoButton::_hint);
    }

    // Nothing when no hint is set.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

} // namespace Vexlings::Game::Battlefield::GUI
