#pragma once
// The hippos' move: the ground under the rival's fortress shakes sideways, with an amplitude that
// grows to the move's intensity at half its duration and fades back. A box just above the terrain
// under the fortress carries a surface effector whose speed swings with a period of one second.

#include "battle/entities/behaviours/VariableIntensitySpecialMove.h"

#include "engine/core/math/Vector2.h"

#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/effectors/SurfaceEffector2D.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class HipposSpecialMove final : public Engine::ComponentBase<HipposSpecialMove, VariableIntensitySpecialMove> {
public:
    // How far the shaking ground's top lies above the terrain's.
    static constexpr float GroundHeight = 0.005f;
    // The physics layer keeps a contact within its slop (0.005) of touching: a ground only
    // GroundHeight above the terrain would leave the fortress standing on both, held still by the
    // terrain's friction. The shaking ground rises clear of that.
    static constexpr float ContactClearance = 0.02f;

    HipposSpecialMove() = default;

    // Template values: the surface effector's settings.
    float EffectorForceScale = 0.9f;
    bool EffectorUseContactForce = true;
    float EffectorSpeedVariation = -0.5f;

    template <class V>
    static void Fields(V& v) {
        VariableIntensitySpecialMove::Fields(v);
        v.Value("EffectorForceScale", &HipposSpecialMove::EffectorForceScale);
        v.Value("EffectorUseContactForce", &HipposSpecialMove::EffectorUseContactForce);
        v.Value("EffectorSpeedVariation", &HipposSpecialMove::EffectorSpeedVariation);
    }


    bool IsShaking() const noexcept { return _isActive; }
    float CurrentRange() const noexcept { return _currentRange; }
    float CurrentTime() const noexcept { return _currentTime; }
    float ActiveDuration() const noexcept { return _activeDuration; }
    float ActiveRange() const noexcept { return _activeRange; }
    Engine::Vector2 Center() const noexcept { return _center; }
    Engine::SceneObject* ShakingGround() const;
    // The shaking ground's surface speed.
    float SurfaceSpeed() const;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
    void PerformFixedUpdate() override;

private:
    vx::ObjectRef<Engine::SceneObject> _shakingGroundGO;
    vx::ObjectRef<Engine::BoxCollider2DComponent> _shakingGroundCollider;
    bool _isActive = false;
    float _currentTime = 0.0f;
    float _currentRange = 0.0f;
    float _activeDuration = 0.0f;
    float _activeRange = 0.0f;
    float _activeRangeIncrease = 0.0f;
    Engine::Vector2 _center;
    vx::ObjectRef<Engine::SurfaceEffector2D> _shakingGroundEffector;
    float _nextCameraShake = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
