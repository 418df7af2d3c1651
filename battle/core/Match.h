#pragma once
// The battle controller: the service that runs a match between its two sides.

#include "battle/core/Opponent.h"
#include "runtime/SingletonBehaviour.h"

#include "base/ObjectRef.h"

namespace Vexlings::Game::Battlefield::Core {

class Match : public Utils::SingletonBehaviour<Match> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    vx::ObjectRef<Opponent> LeftOpponent;
    vx::ObjectRef<Opponent> RightOpponent;
};

} // namespace Vexlings::Game::Battlefield::Core
