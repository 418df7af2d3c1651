#pragma once
// The controller of the battle's main camera. It runs the current camera mode once per fixed step,
// moves and zooms the camera where the mode says, reports a mode that has come to rest (its stop
// callback, once) and goes on with the next queued mode when one ends. Hits, blasts and special
// moves add to the requested shake (at most 7); each fixed step the shake in force chases the
// request, then decays, and moves the camera by a noise-driven offset that grows as the camera zooms
// in. Looks only: it reads game time and never feeds a simulated value.

#include "battle/presentation/camera/CameraMode.h"
#include "battle/presentation/camera/CameraOverlay.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {
class Camera;
}

namespace Vexlings::Game::Battlefield {

class SmoothCamera2D final : public Engine::ComponentBase<SmoothCamera2D> {
public:
    static constexpr float MAX_SHAKE_INTENSITY = 7.0f;
    static constexpr int FRAMES_TO_CONSIDER_STOPPED = 5;
    // Fixed steps a new mode counts as moving, whatever its speed (0.5 s).
    static constexpr int NEW_MODE_MOVING_STEPS = 20;
    static constexpr float MIN_ORTHO_SIZE = 3.0f;
    static constexpr float MAX_ORTHO_SIZE = 30.0f;

    enum class ScreenBoundsType : std::uint8_t { Standard = 0, Extended = 1, Desired = 2, Dynamic = 3 };

    // The controller of the scene's main camera, added to it on first use; none without a main camera.
    static vx::ObjectRef<SmoothCamera2D> OfMainCamera();

    // Frequency of the shake noise.
    float ShakeFrequency = 9.0f;

    void AddShake(float magnitude);
    float ShakeAmount() const noexcept { return _shakeAmount; }
    float ActualShakeAmount() const noexcept { return _actualShakeAmount; }
    // The offset the shake adds to the camera's position.
    Engine::Vector3 CurrentShake() const noexcept { return _currentShake; }

    // Binds the mode and queues it as asked; nothing for a missing mode.
    void SetCameraMode(std::shared_ptr<ICameraMode> mode, EnqueueingMode enqueuedAs, CameraStopAction onStopped);
    // Cleans up the current and the queued modes; no stop callback runs.
    void ResetCameraModes();
    // Ends the mode when it is current (forced), or takes it out of the queue.
    void RemoveCameraMode(const std::shared_ptr<ICameraMode>& mode);
    // Tells the current mode it has stopped; it goes when it asks to or when forced.
    void TerminateCurrentCameraMode(bool forceRemoval);
    const std::shared_ptr<ICameraMode>& CurrentCameraMode() const noexcept { return _currentCameraMode; }
    std::size_t QueuedModes() const noexcept { return _cameraModeQueue.size(); }

    // The area the camera may show: the standard box (the stage), the extended one, the one the
    // bounds blend towards, or the blended one now.
    Engine::Bounds GetClampedArea(const Engine::Bounds& bounds, ScreenBoundsType type) const;
    Engine::Bounds CurrentCameraBounds() const noexcept { return _currentCameraBounds; }

    // The veil over the camera's view, made (inactive) on first use.
    vx::ObjectRef<CameraOverlay> Overlay();

    // The camera's position without the shake, and its zoom.
    Engine::Vector3 BasePosition() const;
    float OrthoSize() const;
    float Aspect() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    // Once destroyed: lets go of the modes and what they follow.
    void ReleaseReferences() override;

private:
    void RunCurrentMode();
    void MakeCurrent(std::shared_ptr<ICameraMode> mode);
    void BlendBounds();
    void UpdateShake();
    void ApplyShakeOffset();
    void StandardBoxes();

    vx::ObjectRef<CameraOverlay> _overlay;
    std::deque<std::shared_ptr<ICameraMode>> _cameraModeQueue;
    std::shared_ptr<ICameraMode> _currentCameraMode;
    Engine::Bounds _cameraBounds;
    Engine::Bounds _extendedCameraBounds;
    Engine::Bounds _desiredCameraBounds;
    Engine::Bounds _currentCameraBounds;
    bool _boxesMade = false;
    float _previousCameraSqrVelocity = 0.0f;
    int _stoppedFramesCount = 0;
    std::int64_t _newlyCreatedCameraModeThreshold = 0;

    float _shakeAmount = 0.0f;
    float _actualShakeAmount = 0.0f;
    Engine::Vector3 _currentShake;
    // What the camera's position holds of the shake now, taken back before the next offset.
    Engine::Vector3 _appliedShake;
};

} // namespace Vexlings::Game::Battlefield
