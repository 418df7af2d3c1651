#pragma once
// The controller of the battle's main camera. It never decides what to look at: the current camera
// mode does. Once per fixed step it runs the mode and hands the mode's next position and zoom to
// the background parallax (which moves the real cameras), reports a mode that has come to rest (its
// stop callback, once) and goes on with the next queued mode when one ends. It keeps the area the
// camera may show blending between a standard and an extended box, and adds a noise-driven shake
// that hits, blasts and special moves ask for (at most 7), which builds up, decays and grows as the
// camera zooms in. Looks only: it reads game time and never feeds a simulated value.

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/CameraMode.h"
#include "battle/presentation/camera/CameraOverlay.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {
class AssetField;
class Camera;
}

namespace Vexlings::Game::Battlefield {

class SmoothCamera2D final : public Engine::ComponentBase<SmoothCamera2D> {
public:
    static constexpr float MAX_SHAKE_INTENSITY = 7.0f;
    static constexpr int FRAMES_TO_CONSIDER_STOPPED = 5;
    // Fixed steps a new mode counts as moving, whatever its speed (0.5 s).
    static constexpr int NEW_MODE_MOVING_STEPS = 20;
    // Units a bounds corner glides per step towards the box it blends into.
    static constexpr float BOUNDS_BLEND_STEP = 0.75f;

    enum class ScreenBoundsType : std::uint8_t { Standard = 0, Extended = 1, Desired = 2, Dynamic = 3 };

    // The controller of the scene's main camera (made with its parallax on a main camera that has
    // none); none without a main camera.
    static vx::ObjectRef<SmoothCamera2D> OfMainCamera();

    // Raised with the terminated mode and the new current one (or none), each handler in isolation.
    vx::Event<std::shared_ptr<ICameraMode>, std::shared_ptr<ICameraMode>> CameraModeTerminated;

    // Frequency of the shake noise.
    float ShakeFrequency = 9.0f;

    // The modes, the blending and the shake are the state of play, and the overlay and the parallax
    // are found again on the copy's own object: a copy starts afresh.
    template <class V>
    static void Fields(V& v) {
        v.Value("ShakeFrequency", &SmoothCamera2D::ShakeFrequency);
        v.Value("CameraBounds", &SmoothCamera2D::_cameraBounds, &ReadBox);
        v.Value("ExtendedCameraBounds", &SmoothCamera2D::_extendedCameraBounds, &ReadBox);
    }
    // [x, y, width, height] from the lower left corner; a box left out is the stage's.
    static void ReadBox(const Engine::AssetField& field, Engine::Bounds& box);

    void AddShake(float magnitude);
    float ShakeAmount() const noexcept { return _shakeAmount; }
    float ActualShakeAmount() const noexcept { return _actualShakeAmount; }
    // The offset the parallax adds to the camera's position.
    Engine::Vector3 CurrentShake() const noexcept { return _currentShake; }

    // Binds the mode and queues it as asked; nothing for a missing mode.
    void SetCameraMode(std::shared_ptr<ICameraMode> mode, EnqueueingMode enqueuedAs, CameraStopAction onStopped);
    // Cleans up the current and the queued modes; the terminated event is not raised.
    void ResetCameraModes();
    // Ends the mode when it is current (forced), or takes it out of the queue.
    void RemoveCameraMode(const std::shared_ptr<ICameraMode>& mode);
    // Tells the current mode it has stopped; it goes when it asks to or when forced.
    void TerminateCurrentCameraMode(bool forceRemoval);
    const std::shared_ptr<ICameraMode>& CurrentCameraMode() const noexcept { return _currentCameraMode; }
    std::size_t QueuedModes() const noexcept { return _cameraModeQueue.size(); }

    // Shows the area in a still mode: its centre, zoomed to show all of it.
    void SetWorldSpaceFocus(const Engine::Bounds& area, float positionDampTime, float zoomDampTime, bool useExtendedBounds);
    // Makes the world point appear at the screen point (pixels) by moving and widening the view.
    void FocusObjectOnPosition(Engine::Vector3 worldPosition, Engine::Vector2 destinationScreenPosition, float positionDampTime,
                               float zoomDampTime, bool useExtendedBounds);

    // The area the camera may show: the standard box, the extended one, the one the bounds blend
    // towards, or the blended one now. NotSupportedException for another type.
    Engine::Bounds GetClampedArea(const Engine::Bounds& bounds, ScreenBoundsType type) const;
    Engine::Bounds CurrentCameraBounds() const noexcept { return _currentCameraBounds; }
    Engine::Bounds StandardCameraBounds() const noexcept { return _cameraBounds; }
    Engine::Bounds ExtendedCameraBounds() const noexcept { return _extendedCameraBounds; }

    // The veil over the camera's view (among its children; made inactive when there is none).
    vx::ObjectRef<CameraOverlay> Overlay();
    vx::ObjectRef<BackgroundParallax> Parallax() const;
    vx::ObjectRef<Engine::Camera> Camera() const;
    float OrthoSize() const;
    float Aspect() const;

    void Start() override;
    void FixedUpdate() override;
    // Once destroyed: lets go of the modes and what they follow.
    void ReleaseReferences() override;

private:
    void RunCurrentMode();
    void MakeCurrent(std::shared_ptr<ICameraMode> mode);
    void BlendBounds();
    void UpdateShake();
    void EnsureBoxes();

    vx::ObjectRef<CameraOverlay> _overlay;
    mutable vx::ObjectRef<BackgroundParallax> _parallax;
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
    std::int64_t _lastCameraChangeFrame = 0;
    Engine::Vector3 _currentShake;
};

} // namespace Vexlings::Game::Battlefield
