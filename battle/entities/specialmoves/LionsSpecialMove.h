#pragma once
// The lions' move: a gust of wind blows over the rival's fortress. An area effector over the
// fortress (cut at the stage's centre) pushes towards the rival; its force rises, holds and falls
// with tweens counted in physics steps, and the effector is switched off when the gust is over.

#include "battle/entities/behaviours/VariableIntensitySpecialMove.h"

#include "engine/physics/effectors/AreaEffector2D.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class LionsSpecialMove final : public Engine::ComponentBase<LionsSpecialMove, VariableIntensitySpecialMove> {
public:
    // The gust starts this long after the activation.
    static constexpr float WIND_DELAY = 2.5f;

    LionsSpecialMove() = default;

    // Template references: the wind area (made on the move's object when the template has none) and
    // the wind's particles.
    vx::ObjectRef<Engine::BoxCollider2DComponent> BoxCollider;
    vx::ObjectRef<Engine::AreaEffector2D> AreaEffector;
    vx::ObjectRef<Engine::SceneObject> WindParticles;

    template <class V>
    static void Fields(V& v) {
        VariableIntensitySpecialMove::Fields(v);
        v.Link("BoxCollider", &LionsSpecialMove::BoxCollider);
        v.Link("AreaEffector", &LionsSpecialMove::AreaEffector);
        v.Link("WindParticles", &LionsSpecialMove::WindParticles);
    }


    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;

private:
    void ApplyIntensity(float value);
};

} // namespace Vexlings::Game::Battlefield::Core
