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
    if (Core::Match::IsCurrentlyInstanced()) parent = MatchUiManager::Of(*Core::Match::Singleton()).gameObjectPtr();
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

vx::ObjectRef<Engine::Image> PlayerUiManager::HealthbarFace(Models::AnimalType type) const {
    const Healthbar* bar = GetHealthbar(type);
    return bar != nullptr && bar->Face.alive() ? bar->Face : vx::ObjectRef<Engine::Image>();
}

void PlayerUiManager::RefreshHealthbar(Models::AnimalType type, float amount) {
    if (Healthbar* bar = GetHealthbar(type)) bar->Refresh(amount);
}

void PlayerUiManager::UpdateHealthbarFace(Models::AnimalType type) {
    if (Healthbar* bar = GetHealthbar(type)) bar->UpdateFace();
}

void PlayerUiManager::SetHealthbarColor(Models::AnimalType type, std::optional<Engine::Color> color) {
    if (Healthbar* bar = GetHealthbar(type)) bar->SetCustomColor(color);
}

} // namespace Vexlings::Game::Battlefield::GUI
