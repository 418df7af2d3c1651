#include "battle/interface/PlayerUiManager.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/Healthbar.h"
#include "battle/interface/MatchUiManager.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

PlayerUiManager::PlayerUiManager(Core::Opponent& opponent) {
    // The bars live on the battle canvas; a side outside a battle keeps them itself.
    Engine::SceneObject* parent = opponent.gameObjectPtr();
    if (Core::Match::IsCurrentlyInstanced()) parent = Core::Match::Singleton()->UiManager().gameObjectPtr();
    for (const auto& [type, animal] : opponent.Animals) {
        if (!animal.alive()) continue;
        auto object = Engine::SceneObject::Create("Healthbar " + ToString(opponent.Side) + " " + ToString(type), parent);
        auto bar = object->AddComponent<Healthbar>();
        bar->BarAnimal = animal;
        bar->Face = Engine::SceneObject::Create("Face", object.get())->AddComponent<Engine::Image>();
        bar->Fill = Engine::SceneObject::Create("Fill", object.get())->AddComponent<Engine::Image>();
        bar->Refresh(0.0f);
        bar->UpdateFace();
        _healthbars[type] = bar;
    }
}

PlayerUiManager::~PlayerUiManager() = default;

Healthbar* PlayerUiManager::GetHealthbar(Models::AnimalType animalType) const {
    const auto found = _healthbars.find(animalType);
    return found != _healthbars.end() && found->second.alive() ? found->second.get() : nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI
