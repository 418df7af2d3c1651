#include "battle/presentation/camera/SmoothTargetCamera.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield {

SmoothTargetCamera::SmoothTargetCamera(std::optional<Utils::Vector3Smoother> positionSmoother,
                                       std::optional<Utils::FloatSmoother> zoomSmoother, std::function<void()> onComplete)
    : PositionSmoother(positionSmoother.value_or(Utils::Vector3Smoother(1.0f))), ZoomSmoother(zoomSmoother.value_or(Utils::FloatSmoother(1.0f))),
      OnCompleteCallback(std::move(onComplete)), _positionDampTime(PositionSmoother.DampTime), _zoomDampTime(ZoomSmoother.DampTime) {}

SmoothCamera2D& SmoothTargetCamera::Camera() const {
    if (_camera == nullptr) throw vx::InvalidOperationException("No Camera has been provided to this Camera Mode yet");
    return *_camera;
}

void SmoothTargetCamera::SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) {
    if (_camera != nullptr) throw vx::InvalidOperationException("Another Camera has already been set on this Camera Mode");
    if (camera == nullptr) throw vx::ArgumentNullException("camera");
    _camera = camera;
    _onStopped = std::move(onStopped);
}

Engine::Vector3 SmoothTargetCamera::Position() const {
    SmoothCamera2D& camera = Camera();
    const auto parallax = camera.Parallax();
    return parallax.alive() ? parallax->CameraPosition3D() : camera.transform().position();
}

void SmoothTargetCamera::StepTowards(Engine::Vector3 target, float size, float speed) {
    const Engine::Vector3 at = Position();
    const float dx = target.x - at.x, dy = target.y - at.y;
    _lastUnsmoothedDeltaSquared = dx * dx + dy * dy;
    _nextPosition = PositionSmoother.Smooth(at, Engine::Vector3(target.x, target.y, at.z), speed);
    const auto parallax = Camera().Parallax();
    const float current = parallax.alive() ? parallax->CurrentOrthoSize() : Camera().OrthoSize();
    _nextOrthoSize = ZoomSmoother.Smooth(current, size, speed);
}

void SmoothTargetCamera::Stopped(bool& shouldBeRemoved) {
    Utils::MatchLogger::Log("Camera reached destination");
    if (!_onStopped) {
        shouldBeRemoved = true;
        return;
    }
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    callback(shouldBeRemoved);
}

void SmoothTargetCamera::ReleaseStopCallback() {
    // Replaced or reset before it came to rest: what waits for it still hears of it, once.
    if (!_onStopped) return;
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    bool ignored = false;
    callback(ignored);
}

} // namespace Vexlings::Game::Battlefield
