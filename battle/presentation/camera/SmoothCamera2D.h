#pragma once
// The controller of the battle's main camera. Here: its shake. Hits, blasts and special moves add to
// the requested shake (at most 7); each fixed step the shake in force chases the request, then decays,
// and moves the camera by a noise-driven offset that grows as the camera zooms in. Looks only: it
// reads game time and never feeds a simulated value.

#include "base/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
}

namespace Vexlings::Game::Battlefield {

class SmoothCamera2D final : public Engine::ComponentBase<SmoothCamera2D> {
public:
    static constexpr float MAX_SHAKE_INTENSITY = 7.0f;

    // The controller of the scene's main camera, added to it on first use; none without a main camera.
    static vx::ObjectRef<SmoothCamera2D> OfMainCamera();

    // Frequency of the shake noise.
    float ShakeFrequency = 9.0f;

    void AddShake(float magnitude);
    float ShakeAmount() const noexcept { return _shakeAmount; }
    float ActualShakeAmount() const noexcept { return _actualShakeAmount; }
    // The offset the shake adds to the camera's position.
    Engine::Vector3 CurrentShake() const noexcept { return _currentShake; }

    void FixedUpdate() override;
    void OnDisable() override;

private:
    void UpdateShake();
    void ApplyShakeOffset();

    float _shakeAmount = 0.0f;
    float _actualShakeAmount = 0.0f;
    Engine::Vector3 _currentShake;
    // What the camera's position holds of the shake now, taken back before the next offset.
    Engine::Vector3 _appliedShake;
};

} // namespace Vexlings::Game::Battlefield
