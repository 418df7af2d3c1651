#pragma once
// The small button that opens the help of a scene or panel: the hint collection it is given, or the
// scene's own when none is.

#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/types/ObjectRef.h"
#include "engine/core/ReferenceMap.h"

namespace Vexlings::Game::Battlefield::GUI {

class HelpButton : public Engine::ComponentBase<HelpButton, VexlingsButton> {
public:
    vx::ObjectRef<HintCollection> Hints;

    void RemapReferences(const Engine::ReferenceMap& map) override {
        VexlingsButton::RemapReferences(map);
        map.Remap(Hints);
    }
};

} // namespace Vexlings::Game::Battlefield::GUI
