#pragma once
// One side of a battle: the player who plays it and the animals it has placed.

#include "models/staticdata/AnimalType.h"

#include "base/ObjectRef.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Battlefield::Core {

class Animal;

class Opponent : public Engine::ComponentBase<Opponent> {
public:
    Opponent();
    Opponent(const Opponent& other);
    ~Opponent() override;

    std::shared_ptr<Models::Player> PlayerInfo;
    // Filled as the animals are placed; at most one of each kind.
    std::map<Models::AnimalType, vx::ObjectRef<Animal>> Animals;
};

} // namespace Vexlings::Game::Battlefield::Core
