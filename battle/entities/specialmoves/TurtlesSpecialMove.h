#pragma once
// The turtles' move: shells protect the owner's living animals, and every point of damage they take
// is paid from the power bar first, over as many turns as the bar lasts.

#include "battle/entities/behaviours/GradualConsumptionSpecialMove.h"
#include "battle/entities/specialmoves/Carapace.h"

#include "engine/core/math/Color.h"

#include <map>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class DamageableEntity;

class TurtlesSpecialMove final : public Engine::ComponentBase<TurtlesSpecialMove, GradualConsumptionSpecialMove> {
public:
    TurtlesSpecialMove() = default;

    // Template values.
    Engine::Color InvincibleHealtbarColor{0.4f, 0.6f, 1.0f, 1.0f};
    Engine::Color ConsumingPowerbarColor{0.2f, 0.4f, 1.0f, 1.0f};
    vx::ObjectRef<Engine::SceneObject> CarapacePrefab;

    template <class V>
    static void Fields(V& v) {
        GradualConsumptionSpecialMove::Fields(v);
        v.Value("InvincibleHealtbarColor", &TurtlesSpecialMove::InvincibleHealtbarColor);
        v.Value("ConsumingPowerbarColor", &TurtlesSpecialMove::ConsumingPowerbarColor);
        v.Asset("CarapacePrefab", &TurtlesSpecialMove::CarapacePrefab);
    }


    // The damage modifier of a protected animal: a positive amount is paid from the bar, and only
    // what the bar cannot pay reaches the animal.
    Damage ProtectAnimal(DamageableEntity* damaged, Damage damage);
    // The shell of that animal, once it has been made.
    vx::ObjectRef<Carapace> CarapaceOf(const Animal* animal) const;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
    void HandlePowerDeactivation() override;

private:
    vx::ObjectRef<Carapace> GetOrCreateCarapace(Animal& animal);

    // One shell per animal of the side, by the animal's type.
    std::map<int, vx::ObjectRef<Carapace>> _carapaces;
};

} // namespace Vexlings::Game::Battlefield::Core
