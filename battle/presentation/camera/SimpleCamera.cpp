/*
 * Steers the camera to a stored target by giving the controller a next position and size each
 * step. The controller must call NextPosition before it reads the remaining distance, since that
 * call records it.
 */
#include "battle/presentation/camera/SimpleCamera.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"


namespace Vexlings::Game::Battlefield {

SimpleCamera::SimpleCamera(std::optional<Utils::Vector3Smoother> positionSmoother, std::optional<Utils::FloatSmoother> zoomSmoother,
                           float anticipation)
    : PositionSmoother(positionSmoother), Anticipation(anticipation), ZoomSmoother(zoomSmoother) {}

// The camera must not be null. The target is overwritten here, so a caller with its own target has
// to write it after this call, as SetWorldSpaceFocus does.
void SimpleCamera::SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) {
    BoundCameraMode::SetCamera(camera, std::move(onStopped));
    _parallax = camera->Parallax();
    if (_parallax.alive()) {
        const Engine::Vector2 at = _parallax->CameraPosition();
        TargetPosition = Engine::Vector3(at.x, at.y, 0.0f);
        TargetOrthoSize = camera->OrthoSize();
    }
}

Engine::Vector3 SimpleCamera::NextPosition() {
    const Engine::Vector3 actual = _parallax.alive() ? _parallax->CameraPosition3D() : Camera().transform().position();
    // In the plane only: the camera's depth is its zoom, which the controller tests on its own; with
    // the depth in it the distance would never fall to rest.
    const float dx = TargetPosition.x - actual.x, dy = TargetPosition.y - actual.y;
    // Measured before smoothing, so it tells how far the target still is, not how far this step
    // goes: a gap of 3 by 4 gives 25.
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

// Replaces the target stored by SetCamera, which may be out of date if the mode waited in the
// queue while the camera moved on.
void SimpleCamera::InheritTargetFromCurrent(Engine::Vector2 position, float orthoSize) {
    TargetPosition = Engine::Vector3(position.x, position.y, 0.0f);
    TargetOrthoSize = orthoSize;
}

} // namespace Vexlings::Game::Battlefield
