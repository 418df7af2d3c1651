/*
 * Works out one smoothed camera step towards a target point and zoom. StepTowards starts from
 * where the parallax has the camera now and stores the results, which the header's getters return
 * until the next step replaces them.
 */
#include "battle/presentation/camera/SmoothTargetCamera.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"

namespace Vexlings::Game::Battlefield {

// The damp times are read from the smoother members, not the parameters, so defaults are covered
// too. This relies on the header declaring the smoothers before the two damp times.
SmoothTargetCamera::SmoothTargetCamera(std::optional<Utils::Vector3Smoother> positionSmoother,
                                       std::optional<Utils::FloatSmoother> zoomSmoother, std::function<void()> onComplete)
    : PositionSmoother(positionSmoother.value_or(Utils::Vector3Smoother(1.0f))), ZoomSmoother(zoomSmoother.value_or(Utils::FloatSmoother(1.0f))),
      OnCompleteCallback(std::move(onComplete)), _positionDampTime(PositionSmoother.DampTime), _zoomDampTime(ZoomSmoother.DampTime) {}

Engine::Vector3 SmoothTargetCamera::Position() const {
    SmoothCamera2D& camera = Camera();
    const auto parallax = camera.Parallax();
    return parallax.alive() ? parallax->CameraPosition3D() : camera.transform().position();
}

void SmoothTargetCamera::StepTowards(Engine::Vector3 target, float size, float speed) {
    // The distance is taken before smoothing and without depth: an offset of 3 and 4 stores 25.
    const Engine::Vector3 at = Position();
    const float dx = target.x - at.x, dy = target.y - at.y;
    _lastUnsmoothedDeltaSquared = dx * dx + dy * dy;
    // The camera's own z is the goal for depth, so target.z has no effect.
    _nextPosition = PositionSmoother.Smooth(at, Engine::Vector3(target.x, target.y, at.z), speed);
    const auto parallax = Camera().Parallax();
    const float current = parallax.alive() ? parallax->CurrentOrthoSize() : Camera().OrthoSize();
    _nextOrthoSize = ZoomSmoother.Smooth(current, size, speed);
}

} // namespace Vexlings::Game::Battlefield
