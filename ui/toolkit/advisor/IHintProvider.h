#pragma once
// A panel that offers the help hints of its screen: the top banner asks the open panel for its
// collection to show that panel's help.

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::GUI {

class HintCollection;

class IHintProvider {
public:
    virtual ~IHintProvider() = default;
    // None when the panel has no help.
    virtual vx::ObjectRef<HintCollection> Hints() = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
