#pragma once
// The tutorial's content as the code lays it out: the "Tutorial" interface element (the tutorial
// with its three introductions, each a hint collection whose last hint starts its match) and the
// battle scene's hints the tutorial shows during its matches.

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::GUI {
class HintCollection;
}

namespace Vexlings::Game::Battlefield {

class TutorialTemplate {
public:
    TutorialTemplate() = delete;
    // The path of the element in the interface bundle.
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/tutorial.prefab";

    // Puts the element in place unless the shipped content has one.
    static void EnsureRegistered();
    // The battle scene's tutorial hints, at the root of the active scene.
    static vx::ObjectRef<GUI::HintCollection> BuildBattleHints();
};

} // namespace Vexlings::Game::Battlefield
