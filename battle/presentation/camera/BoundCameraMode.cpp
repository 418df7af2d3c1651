/*
 * Holds the camera a mode steers and the callback waiting on it: SetCamera comes first and
 * succeeds once, then Stopped or ReleaseStopCallback, whichever runs first, uses the callback up.
 */
#include "battle/presentation/camera/BoundCameraMode.h"

#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield {

SmoothCamera2D& BoundCameraMode::Camera() const {
    if (_camera == nullptr) throw vx::InvalidOperationException("No Camera has been provided to this Camera Mode yet");
    return *_camera;
}

void BoundCameraMode::SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) {
    if (_camera != nullptr) throw vx::InvalidOperationException("Another Camera has already been set on this Camera Mode");
    if (camera == nullptr) throw vx::ArgumentNullException("camera");
    _camera = camera;
    _onStopped = std::move(onStopped);
}

void BoundCameraMode::Stopped(bool& shouldBeRemoved) {
    Utils::MatchLogger::Log("Camera reached destination");
    if (!_onStopped) {
        shouldBeRemoved = true;
        return;
    }
    // The field is emptied before the call, so a callback that leads back into Stopped or
    // ReleaseStopCallback finds nothing left to run and is not called twice.
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    callback(shouldBeRemoved);
}

void BoundCameraMode::ReleaseStopCallback() {
    // Replaced or reset before it came to rest: what waits for it still hears of it, once.
    if (!_onStopped) return;
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    bool ignored = false;
    callback(ignored);
}

} // namespace Vexlings::Game::Battlefield
