#pragma once
// The logged-in player's own full profile. Read by the plain rules: never merged into the
// one-object-per-id map of other players.

#include <memory>

#include "models/Player.h"

namespace Vexlings {
class GlobalSettings;
}

namespace Vexlings::Models {

class PlayerFull : public Player {
public:
    // The game rules the server delivers with the profile; absent until a profile carries them.
    std::shared_ptr<Vexlings::GlobalSettings> GlobalSettings;

    PlayerFull() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
