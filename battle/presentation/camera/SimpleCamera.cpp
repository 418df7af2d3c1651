#include "battle/presentation/camera/SimpleCamera.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield {

SimpleCamera::SimpleCamera(std::optional<Utils::Vector3Smoother> positionSmoother, std::optional<Utils::FloatSmoother> zoomSmoother,
                           float anticipation)
    : PositionSmoother(positionSmoother), Anticipation(anticipation), ZoomSmoother(zoomSmoother) {}

SmoothCamera2D& SimpleCamera::Camera() const {
    if (_camera == nullptr) throw vx::InvalidOperationException("No Camera has been provided to this Camera Mode yet");
    return *_camera;
}

void SimpleCamera::SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) {
    if (_camera != nullptr) throw vx::InvalidOperationException("Another Camera has already been set on this Camera Mode");
    if (camera == nullptr) throw vx::ArgumentNullException("camera");
    _camera = camera;
    _parallax = camera->Parallax();
    if (_parallax.alive()) {
        const Engine::Vector2 at = _parallax->CameraPosition();
        TargetPosition = Engine::Vector3(at.x, at.y, 0.0f);
        TargetOrthoSize = camera->OrthoSize();
    }
    _onStopped = std::move(onStopped);
}

Engine::Vector3 SimpleCamera::NextPosition() {
    const Engine::Vector3 actual = _parallax.alive() ? _parallax->CameraPosition3D() : Camera().transform().position();
    // In the plane only: the camera's depth is its zoom, which the controller tests on its own; with
    // the depth in it the distance would never fall to rest.
    const float dx = TargetPosition.x - actual.x, dy = TargetPosition.y - actual.y;
    _lastUnsmoothedDeltaSquared = dx * dx + dy * dy;
    const Engine::Vector3 target(TargetPosition.x, TargetPosition.y, actual.z);
    if (!PositionSmoother) return target;
    return PositionSmoother->Smooth(actual, target, 1.0f);
}

float SimpleCamera::NextOrthoSize() {
    if (!ZoomSmoother) return TargetOrthoSize;
    const float current = _parallax.alive() ? _parallax->CurrentOrthoSize() : Camera().OrthoSize();
    return ZoomSmoother->Smooth(current, TargetOrthoSize, 1.0f);
}

void SimpleCamera::InheritTargetFromCurrent(Engine::Vector2 position, float orthoSize) {
    TargetPosition = Engine::Vector3(position.x, position.y, 0.0f);
    TargetOrthoSize = orthoSize;
}

void SimpleCamera::CleanUp() {
    if (!_onStopped) return;
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    bool ignored = false;
    callback(ignored);
}

void SimpleCamera::Stopped(bool& shouldBeRemoved) {
    Utils::MatchLogger::Log("Camera reached destination");
    if (!_onStopped) {
        shouldBeRemoved = true;
        return;
    }
    const CameraStopAction callback = std::move(_onStopped);
    _onStopped = {};
    callback(shouldBeRemoved);
}

} // namespace Vexlings::Game::Battlefield
