#pragma once
// The logged-in player's own full profile. Read by the plain rules: never merged into the
// one-object-per-id map of other players.

#include "models/Player.h"

namespace Vexlings::Models {

class PlayerFull : public Player {
public:
    PlayerFull() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
