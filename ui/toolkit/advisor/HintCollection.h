#pragma once
// The hints of one scene or panel gathered under a hint-collection flag: what a help button opens.

#include "models/player/HintCollections.h"

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::GUI {

class HintCollection : public Engine::ComponentBase<HintCollection> {
public:
    Models::HintCollections Collection = Models::HintCollections::None;
};

} // namespace Vexlings::Game::Battlefield::GUI
