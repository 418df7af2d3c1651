#pragma once
// The interface of one side of a battle, made by the side when it is wired: it links the side's
// health bars, one per kind of animal, made on the battle canvas when the scene has none.

#include "battle/core/BattleDisplays.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"

#include <map>

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Game::Battlefield::GUI {

class Healthbar;

class PlayerUiManager final : public Core::SideDisplay {
public:
    // The bars of the side's animals, in the order of its animal map.
    explicit PlayerUiManager(Core::Opponent& opponent);
    ~PlayerUiManager() override;
    PlayerUiManager(const PlayerUiManager&) = delete;
    PlayerUiManager& operator=(const PlayerUiManager&) = delete;

    // The bar of that kind of animal of the side; none when the side has no such animal.
    Healthbar* GetHealthbar(Models::AnimalType animalType) const;

    vx::ObjectRef<Engine::Image> HealthbarFace(Models::AnimalType type) const override;
    void RefreshHealthbar(Models::AnimalType type, float amount) override;
    void UpdateHealthbarFace(Models::AnimalType type) override;
    void SetHealthbarColor(Models::AnimalType type, std::optional<Engine::Color> color) override;

private:
    std::map<Models::AnimalType, vx::ObjectRef<Healthbar>> _healthbars;
};

} // namespace Vexlings::Game::Battlefield::GUI
