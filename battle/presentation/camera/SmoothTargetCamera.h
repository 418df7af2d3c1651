#pragma once
// The base of the camera modes that follow a moving target area with smoothing: the camera heads
// for the area's centre and zooms to show all of it, each at its smoother's pace. The area may be
// anchored to the ground (the battle's terrain line).

#include "battle/presentation/camera/BoundCameraMode.h"
#include "utils/components/FloatSmoother.h"
#include "utils/components/Vector3Smoother.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Bounds.h"

#include <functional>
#include <optional>

namespace Vexlings::Game::Battlefield {

class BackgroundParallax;

class SmoothTargetCamera : public BoundCameraMode {
public:
    static constexpr float REACH_DISTANCE = 0.1f;

    Utils::Vector3Smoother PositionSmoother;
    Utils::FloatSmoother ZoomSmoother;
    bool TerminateWhenNoMoreTargets = true;
    bool ExtendedBounds = false;
    bool AnchorToGround = true;
    // Kept with the mode; the mode never calls it.
    std::function<void()> OnCompleteCallback;

    virtual Engine::Bounds CurrentTargetArea() const = 0;
    virtual void SetCurrentTargetArea(const Engine::Bounds& area) = 0;
    // The orthographic size that shows the whole current area.
    virtual float OptimalOrthoSize() const = 0;
    // The damp times the smoothers had when the mode was made.
    float PositionDampTime() const noexcept { return _positionDampTime; }
    float ZoomDampTime() const noexcept { return _zoomDampTime; }

    Engine::Vector3 NextPosition() override { return _nextPosition; }
    float NextOrthoSize() override { return _nextOrthoSize; }
    bool UseExtendedBounds() const override { return ExtendedBounds; }
    float LastUnsmoothedDeltaSquared() const override { return _lastUnsmoothedDeltaSquared; }

protected:
    // Smoothers left out default to a damp time of 1 at unlimited speed.
    SmoothTargetCamera(std::optional<Utils::Vector3Smoother> positionSmoother, std::optional<Utils::FloatSmoother> zoomSmoother,
                       std::function<void()> onComplete = {});

    // The parallax's camera position with its depth.
    Engine::Vector3 Position() const;
    // Where the camera goes this step towards `target`, and the zoom towards `size`.
    void StepTowards(Engine::Vector3 target, float size, float speed);

private:
    float _positionDampTime = 0.0f;
    float _zoomDampTime = 0.0f;
    Engine::Vector3 _nextPosition;
    float _nextOrthoSize = 0.0f;
    float _lastUnsmoothedDeltaSquared = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
