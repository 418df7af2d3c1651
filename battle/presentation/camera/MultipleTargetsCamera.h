#pragma once
// The camera mode that frames a changing set of points of interest, weighted by importance: the
// framed area takes the important targets, anchors to the ground with head room above, widens fast
// and narrows slowly for a while after a target joins or leaves, and the camera moves the faster the
// more important its targets are together. Looks only.

#include "battle/presentation/camera/CameraMode.h"
#include "battle/presentation/camera/PointsOfInterest.h"
#include "utils/components/FloatSmoother.h"
#include "utils/components/Vector3Smoother.h"

#include "engine/core/math/Bounds.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield {

class MultipleTargetsCamera final : public ICameraMode {
public:
    static constexpr float MIN_INTERESTING_RELATIVE_IMPORTANCE = 0.1f;
    static constexpr Engine::Vector3 CAMERA_FIXED_BORDER{3.0f, 2.0f, 0.0f};
    // The framed area never starts higher above the ground than this, nor is it lower than this high.
    static constexpr float GROUND_MARGIN = 4.5f;
    static constexpr float MIN_ANCHORED_HEIGHT = 15.0f;

    // Blends the framed area towards its target: each bound closes its own share of the gap per
    // step (fast when widening, slow when narrowing) during a damping phase, at once outside one.
    class AreaBlender {
    public:
        static constexpr float DAMP_THRESHOLD = 0.1f;
        static constexpr float FAST_DAMP = 0.75f;
        static constexpr float SLOW_DAMP = 0.01f;
        static constexpr float DAMP_DECREASE_PER_STEP = 0.01f;

        void SetTargetBounds(const Engine::Bounds& target);
        void BlendIntoNextArea();
        void RestartDamping() { _currentDampFactor = 1.0f; }
        Engine::Bounds CurrentBounds;
        const Engine::Bounds& TargetBounds() const { return _targetBounds; }

    private:
        Engine::Bounds _targetBounds;
        float _currentDampFactor = 0.0f;
        bool _targetReached = true;
        float _minXRatio = 0.0f, _minYRatio = 0.0f, _maxXRatio = 0.0f, _maxYRatio = 0.0f;
    };

    // Without smoothers the camera goes to the framed area in one step.
    MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                          std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector);

    bool AllowsAttentionRequests;
    float UpperBorder = 0.3f;
    bool AnchorToGround = true;
    bool TerminateWhenNoMoreTargets = true;
    bool ExtendedBounds = false;
    // The mode also frames what the physics world finds moving (the movement detector's point), as
    // one more target that never ends the mode.
    bool ConsidersMovementDetector() const noexcept { return _considerMovementDetector; }
    const PointOfInterest& MovementDetectorPoint() const noexcept { return _movementDetectorPoint; }

    // ArgumentNullException "poi" without a point; a point already there is not added again.
    void AddTarget(const PointOfInterest& poi);
    void RemoveTarget(const PointOfInterest& poi);
    std::size_t TargetCount() const noexcept { return _targets.size(); }
    const std::vector<PointOfInterest>& Targets() const noexcept { return _targets; }
    Engine::Bounds CurrentTargetArea() const { return _areaBlender.CurrentBounds; }
    float ImportanceBasedSpeedModifier() const noexcept { return _currentImportanceBasedSpeedModifier; }
    // The smoothing times of its moves and zooms; 0 for a mode that jumps.
    float PositionDampTime() const noexcept { return _positionSmoother ? _positionSmoother->DampTime : 0.0f; }
    float ZoomDampTime() const noexcept { return _zoomSmoother ? _zoomSmoother->DampTime : 0.0f; }
    // The orthographic size that shows the whole current area.
    float OptimalOrthoSize() const;

    void Update() override;
    bool IsStillPerforming() override;
    Engine::Vector3 NextPosition() const override { return _nextPosition; }
    float NextOrthoSize() const override { return _nextOrthoSize; }
    bool UseExtendedBounds() const override { return ExtendedBounds; }
    void SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) override;
    void CleanUp() override;
    void Stopped(bool& shouldBeRemoved) override;
    bool ReactsOnStop() const override { return static_cast<bool>(_onStopped); }
    float LastUnsmoothedDeltaSquared() const override { return _lastUnsmoothedDeltaSquared; }

private:
    void RecalculateTargetArea();
    SmoothCamera2D& Camera() const;

    std::vector<PointOfInterest> _targets;
    std::vector<PointOfInterest> _targetsFocusedDuringLastFrame;
    AreaBlender _areaBlender;
    std::optional<Utils::Vector3Smoother> _positionSmoother;
    std::optional<Utils::FloatSmoother> _zoomSmoother;
    bool _considerMovementDetector;
    PointOfInterest _movementDetectorPoint;
    float _currentTotalImportance = 0.0f;
    float _currentImportanceBasedSpeedModifier = 1.0f;
    SmoothCamera2D* _camera = nullptr;
    CameraStopAction _onStopped;
    Engine::Vector3 _nextPosition;
    float _nextOrthoSize = 0.0f;
    float _lastUnsmoothedDeltaSquared = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
