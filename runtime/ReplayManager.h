#pragma once
// The replay booth that plays a finished match again; while it exists a replay is being shown, and
// whatever a live match would record (the match log) stays untouched.

#include "runtime/SingletonBehaviour.h"

namespace Vexlings::Game::Battlefield {

class ReplayManager : public Utils::SingletonBehaviour<ReplayManager> {
public:
    // A replay is playing: the replay manager exists.
    static bool IsActive() noexcept { return IsCurrentlyInstanced(); }
};

} // namespace Vexlings::Game::Battlefield
