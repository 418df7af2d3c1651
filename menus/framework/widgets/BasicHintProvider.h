#pragma once
// Offers the help hints of the panel it sits on: the collection set in the scene data, or else the
// first one on its object or below it.

#include "ui/toolkit/advisor/IHintProvider.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Vexlings::Game::Menu {

class BasicHintProvider : public Engine::ComponentBase<BasicHintProvider>, public Battlefield::GUI::IHintProvider {
public:
    // Scene-data value; found below the object when empty, and then remembered.
    vx::ObjectRef<Battlefield::GUI::HintCollection> _hints;

    template <class V>
    static void Fields(V& v) {
        v.Link("Hints", &BasicHintProvider::_hints);
    }

    BasicHintProvider();
    ~BasicHintProvider() override;

    vx::ObjectRef<Battlefield::GUI::HintCollection> Hints() override;
};

} // namespace Vexlings::Game::Menu
