#pragma once
// The pigs' special move: burning meatballs rain on the battlefield, one per action of the charge,
// each thrown at a step and from a point drawn from the match's generator towards the rival.

#include "battle/entities/behaviours/StepsIncrementSpecialMove.h"

#include "engine/core/math/Vector2.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class PigsSpecialMove final : public Engine::ComponentBase<PigsSpecialMove, StepsIncrementSpecialMove> {
public:
    // Steps before the earliest throw.
    static constexpr int FIRST_THROW_STEP = 30;

    // Template values.
    // Seconds over which the throws are spread.
    float Duration = 5.0f;
    float HorizontalRange = 60.0f;
    float HorizontalStartingOffset = -30.0f;
    float VerticalPosition = 50.0f;
    // The throw's direction for a side on the left (mirrored for the right).
    float ForceOrientationDegrees = -30.0f;
    float FireIntensity = 0.1f;
    float InitialSpeed = 200.0f;
    // The template of a thrown meatball (inactive, a battle projectile with its fire starter).
    vx::ObjectRef<Engine::SceneObject> Meatball;

    template <class V>
    static void Fields(V& v) {
        StepsIncrementSpecialMove::Fields(v);
        v.Value("Duration", &PigsSpecialMove::Duration);
        v.Value("HorizontalRange", &PigsSpecialMove::HorizontalRange);
        v.Value("HorizontalStartingOffset", &PigsSpecialMove::HorizontalStartingOffset);
        v.Value("VerticalPosition", &PigsSpecialMove::VerticalPosition);
        v.Value("ForceOrientationDegrees", &PigsSpecialMove::ForceOrientationDegrees);
        v.Value("FireIntensity", &PigsSpecialMove::FireIntensity);
        v.Value("InitialSpeed", &PigsSpecialMove::InitialSpeed);
        v.Asset("Meatball", &PigsSpecialMove::Meatball);
        // A copy of a move in play keeps its throw.
        v.Kept("InitialForce", &PigsSpecialMove::_initialForce);
    }

    // One burning meatball: two draws, the drop point's x first, then its rotation.
    void ThrowMeatball();
    Engine::Vector2 InitialForce() const noexcept { return _initialForce; }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;

private:
    Engine::Vector2 _initialForce;
};

} // namespace Vexlings::Game::Battlefield::Core
