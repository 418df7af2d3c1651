#pragma once
// The goats' special move: a UFO flies a random path over the rival's fortress. The path is drawn
// from the match's generator at the activation; the UFO's body is then placed on it in every awake
// physics step until the flight is over, so whatever it touches is touched alike on both devices.

#include "battle/core/tweens/SplinePath.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"

#include "engine/core/math/Vector3.h"

#include <limits>

namespace Engine {
class Rigidbody2D;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class GoatsSpecialMove final : public Engine::ComponentBase<GoatsSpecialMove, BaseSpecialMove> {
public:
    // Template values.
    vx::ObjectRef<Engine::SceneObject> Ufo;
    float MinDistance = 2.0f;
    float MaxDistance = 5.0f;
    float MinHeight = 6.0f;
    float MaxHeight = 12.0f;
    // Seconds of awake steps the flight lasts.
    float Duration = 20.0f;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        v.Link("Ufo", &GoatsSpecialMove::Ufo);
        v.Value("MinDistance", &GoatsSpecialMove::MinDistance);
        v.Value("MaxDistance", &GoatsSpecialMove::MaxDistance);
        v.Value("MinHeight", &GoatsSpecialMove::MinHeight);
        v.Value("MaxHeight", &GoatsSpecialMove::MaxHeight);
        v.Value("Duration", &GoatsSpecialMove::Duration);
        v.Link("CameraFocus", &GoatsSpecialMove::_cameraFocus);
        // A copy of a move in play keeps its flight as it stands.
        v.Kept("Direction", &GoatsSpecialMove::_direction);
        v.Kept("Path", &GoatsSpecialMove::_path);
        v.Kept("CurrentStep", &GoatsSpecialMove::_currentStep);
        v.Kept("StepIncrement", &GoatsSpecialMove::_stepIncrement);
        v.KeptLink("UfoBody", &GoatsSpecialMove::_ufoBody);
        v.Kept("UfoRegistered", &GoatsSpecialMove::_ufoRegistered);
    }

    // A waypoint ahead of currentX in the direction: two draws, the distance first, then the height
    // above the blocks below it.
    Engine::Vector3 GetNextRandomPoint(float currentX, float direction, float minHeight) const;

    float Direction() const noexcept { return _direction; }
    float CurrentStep() const noexcept { return _currentStep; }
    float StepIncrement() const noexcept { return _stepIncrement; }
    const SplinePath& Path() const noexcept { return _path; }
    vx::ObjectRef<Engine::Rigidbody2D> UfoBody() const { return _ufoBody; }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
    void PerformFixedUpdate() override;

private:
    float _direction = 1.0f;
    SplinePath _path;
    float _currentStep = std::numeric_limits<float>::infinity();
    float _stepIncrement = 0.0f;
    vx::ObjectRef<Engine::Rigidbody2D> _ufoBody;
    bool _ufoRegistered = false;
    // The point the camera follows during the flight (template); the UFO itself without one.
    vx::ObjectRef<Engine::SceneObject> _cameraFocus;
};

} // namespace Vexlings::Game::Battlefield::Core
