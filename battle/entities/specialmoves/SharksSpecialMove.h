#pragma once
// The sharks' move: a kamikaze car drives into the rival's fortress. The move drives the car in every
// awake physics step, under its own processing id, and keeps the turn open while the car exists.

#include "battle/entities/behaviours/VariableIntensitySpecialMove.h"
#include "battle/entities/specialmoves/KamikazeCar.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class SharksSpecialMove final : public Engine::ComponentBase<SharksSpecialMove, VariableIntensitySpecialMove> {
public:
    SharksSpecialMove() = default;

    // Template: the car.
    vx::ObjectRef<Engine::SceneObject> Car;

    template <class V>
    static void Fields(V& v) {
        VariableIntensitySpecialMove::Fields(v);
        v.Asset("Car", &SharksSpecialMove::Car);
    }


    // The car of the current activation while it exists.
    vx::ObjectRef<KamikazeCar> ActiveCar() const;
    bool DontAllowToProceedToNextTurnYet() const override;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
    void PerformFixedUpdate() override;

private:
    vx::ObjectRef<KamikazeCar> _activeCar;
};

} // namespace Vexlings::Game::Battlefield::Core
