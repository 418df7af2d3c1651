#pragma once
// One fighter of a side on the battlefield: its kind, the side it belongs to and where its arms are
// attached.

#include "battle/core/Opponent.h"
#include "models/staticdata/AnimalType.h"

#include "base/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Vexlings::Game::Battlefield::Core {

class Animal : public Engine::ComponentBase<Animal> {
public:
    Models::AnimalType Type{};
    vx::ObjectRef<Opponent> Owner;
    // The attachment points of the arms, in the animal's local space.
    Engine::Vector2 ForeArmPosition;
    Engine::Vector2 BackArmPosition;

    bool IsDead() const noexcept { return _isDead; }

protected:
    bool _isDead = false;
};

} // namespace Vexlings::Game::Battlefield::Core
