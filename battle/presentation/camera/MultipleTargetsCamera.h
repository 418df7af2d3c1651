#pragma once
// The camera mode that frames a changing set of points of interest, weighted by importance: the
// framed area takes every living target at least a tenth as important as the most important one,
// anchors to the ground with head room above, widens fast and narrows slowly for a while after a
// target joins or leaves, and the camera moves the faster the more important its targets are
// together. The battle's camera takes build it (Match::SetCameraTake); special moves build their own.

#include "battle/presentation/camera/SmoothTargetCamera.h"
#include "battle/presentation/interest/PointOfInterest.h"

#include "engine/core/math/Bounds.h"

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield {

class MultipleTargetsCamera final : public SmoothTargetCamera {
public:
    static constexpr float MIN_INTERESTING_RELATIVE_IMPORTANCE = 0.1f;
    static constexpr Engine::Vector3 CAMERA_FIXED_BORDER{3.0f, 2.0f, 0.0f};
    // An anchored area starts this far below the terrain line and is at least this high.
    static constexpr float GROUND_MARGIN = 4.5f;
    static constexpr float MIN_ANCHORED_HEIGHT = 15.0f;

    // Blends the framed area towards its target: during a damping phase (2.5 s after a restart)
    // each bound closes its own share of the gap per step, fast when widening and slow when
    // narrowing, and more and more directly as the phase runs out; outside one it takes the target
    // at once.
    class AreaBlender {
    public:
        static constexpr float DAMP_THRESHOLD = 0.1f;
        static constexpr float FAST_DAMP = 0.75f;
        static constexpr float SLOW_DAMP = 0.01f;
        static constexpr float DAMP_DURATION = 0.4f;
        static constexpr float DAMP_DECREASE_PER_STEP = 0.025f * DAMP_DURATION;

        void SetTargetBounds(const Engine::Bounds& target);
        void BlendIntoNextArea();
        void RestartDamping() { _currentDampFactor = 1.0f; }
        float DampFactor() const noexcept { return _currentDampFactor; }
        bool TargetReached() const noexcept { return _targetReached; }
        const Engine::Bounds& TargetBounds() const noexcept { return _targetBounds; }

        Engine::Bounds CurrentBounds;

    private:
        Engine::Bounds _targetBounds;
        float _currentDampFactor = 0.0f;
        bool _targetReached = true;
        float _minXRatio = 0.0f, _minYRatio = 0.0f, _maxXRatio = 0.0f, _maxYRatio = 0.0f;
    };

    // With the movement detector, what the physics world finds moving is the first target, of
    // importance 1.
    MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                          std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector);
    MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                          std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector,
                          vx::ObjectRef<Engine::SceneObject> target);
    MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                          std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector, PointOfInterestRef target);

    // Whether the battle controller may add attention-seeking points to this mode.
    bool AllowsAttentionRequests;
    // Head room above the framed area, as a share of its height.
    float UpperBorder = 0.3f;

    // ArgumentNullException "poi" without a point; a point already there is not added again.
    void AddTarget(const PointOfInterestRef& poi);
    // Follows the object as a constant point of importance 0.5; ArgumentNullException "target".
    void AddTarget(vx::ObjectRef<Engine::SceneObject> target);
    // Tells the point it is no longer followed; ArgumentNullException "poi".
    void RemoveTarget(const PointOfInterestRef& poi);
    std::size_t TargetCount() const noexcept { return _targets.size(); }
    const std::vector<PointOfInterestRef>& Targets() const noexcept { return _targets; }
    float TotalImportance() const noexcept { return _currentTotalImportance; }
    float ImportanceBasedSpeedModifier() const noexcept { return _currentImportanceBasedSpeedModifier; }
    const AreaBlender& Blender() const noexcept { return _areaBlender; }

    Engine::Bounds CurrentTargetArea() const override { return _areaBlender.CurrentBounds; }
    void SetCurrentTargetArea(const Engine::Bounds& area) override { _areaBlender.SetTargetBounds(area); }
    float OptimalOrthoSize() const override;

    void Update() override;
    // Drops the targets that are gone; false once none is left (unless told to go on without).
    bool IsStillPerforming() override;
    void CleanUp() override;

private:
    void RecalculateTargetArea();
    void Drop(std::size_t index);

    std::vector<PointOfInterestRef> _targets;
    std::vector<PointOfInterestRef> _targetsFocusedDuringLastFrame;
    AreaBlender _areaBlender;
    float _currentTotalImportance = 0.0f;
    float _currentImportanceBasedSpeedModifier = 1.0f;
};

} // namespace Vexlings::Game::Battlefield
