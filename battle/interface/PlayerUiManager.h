#pragma once
// The interface of one side of a battle, made by the side when it is wired: it links the side's
// health bars, one per kind of animal, made on the battle canvas when the scene has none.

#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"

#include <map>

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Game::Battlefield::GUI {

class Healthbar;

class PlayerUiManager {
public:
    // The bars of the side's animals, in the order of its animal map.
    explicit PlayerUiManager(Core::Opponent& opponent);
    ~PlayerUiManager();
    PlayerUiManager(const PlayerUiManager&) = delete;
    PlayerUiManager& operator=(const PlayerUiManager&) = delete;

    // The bar of that kind of animal of the side; none when the side has no such animal.
    Healthbar* GetHealthbar(Models::AnimalType animalType) const;

private:
    std::map<Models::AnimalType, vx::ObjectRef<Healthbar>> _healthbars;
};

} // namespace Vexlings::Game::Battlefield::GUI
