#pragma once
// A battlefield object that belongs to one side of the match (animals, shooters, projectiles,
// blocks, joints, special moves).

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::Core {

class Opponent;

class IPlayerControlled {
public:
    virtual ~IPlayerControlled() = default;
    virtual vx::ObjectRef<Opponent> Owner() const = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
