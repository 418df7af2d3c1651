#pragma once
// The designer's stand-in for an animal of a fortress: its animal type and the spot the animal
// stands on (the local position of its child "AnimalCenter", read once and kept).

#include "models/staticdata/AnimalType.h"

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

#include <optional>

namespace Vexlings::Game::Designer {

class AnimalPlaceholder : public Engine::ComponentBase<AnimalPlaceholder> {
public:
    Models::AnimalType AnimalType = Models::AnimalType::Small;

    // The origin when the placeholder has no "AnimalCenter".
    Engine::Vector3 AnimalPosition();

private:
    std::optional<Engine::Vector3> _animalPosition;
};

} // namespace Vexlings::Game::Designer
