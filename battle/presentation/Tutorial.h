#pragma once
// The tutorial's answer to the menus: whether the logged-in player has played it through, that is
// whether the player's hint status holds every hint collection of the tutorial's matches.

#include "models/player/HintCollections.h"

namespace Vexlings::Game::Battlefield {

class Tutorial {
public:
    Tutorial() = delete;
    // The hint collections the tutorial's matches mark as viewed.
    static constexpr Models::HintCollections kTutorialCollections =
        Models::HintCollections::TutorialFirstMatch | Models::HintCollections::TutorialSecondMatch;

    // True when the logged-in player's hint status holds every tutorial collection; false without
    // a logged-in player.
    static bool CheckForCompletion();
};

} // namespace Vexlings::Game::Battlefield
