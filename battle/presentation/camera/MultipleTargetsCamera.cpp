/*
 * Frames several points of interest at once and steers the camera towards that frame. Each Update
 * gathers the important targets into one area, lets the AreaBlender move the current bounds
 * towards it, then hands centre, zoom and speed to StepTowards. Dropping a target, or losing one
 * from focus, restarts damping so the frame does not jump. IsStillPerforming removes dead targets
 * and decides whether the mode goes on; CleanUp releases the stop callback and the targets.
 */
#include "battle/presentation/camera/MultipleTargetsCamera.h"

#include "battle/entities/Stage.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "battle/presentation/interest/MovementDetectorPointOfInterest.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

bool Contains(const std::vector<PointOfInterestRef>& list, const PointOfInterestRef& poi) {
    return std::find(list.begin(), list.end(), poi) != list.end();
}

} // namespace

void MultipleTargetsCamera::AreaBlender::SetTargetBounds(const Engine::Bounds& target) {
    if (target == _targetBounds) return;
    _targetBounds = target;
    // All-zero bounds mean nothing has been framed yet, so the first area is taken at once instead
    // of growing out of the origin.
    if (IsAllZero(CurrentBounds)) {
        CurrentBounds = target;
        _targetReached = true;
        return;
    }
    const Engine::Vector3 tMin = target.min(), tMax = target.max(), cMin = CurrentBounds.min(), cMax = CurrentBounds.max();
    // An edge that must move outwards gets the fast ratio, one that moves inwards the slow one. A
    // left edge at 0 heading for -8 is at -6 after one fully damped step; a right edge at 20
    // heading for 10 is at 19.9.
    _minXRatio = tMin.x < cMin.x ? FAST_DAMP : SLOW_DAMP;
    _minYRatio = tMin.y < cMin.y ? FAST_DAMP : SLOW_DAMP;
    _maxXRatio = tMax.x > cMax.x ? FAST_DAMP : SLOW_DAMP;
    _maxYRatio = tMax.y > cMax.y ? FAST_DAMP : SLOW_DAMP;
    _targetReached = false;
}

void MultipleTargetsCamera::AreaBlender::BlendIntoNextArea() {
    if (_targetReached) return;
    _targetReached = true;
    // The factor falls by 0.01 a step, so damping holds in full from 1 down to 0.25 and then
    // fades. At 0.125 the blend is 0.5 and the slow ratio 0.01 becomes 0.505; at 0 each edge goes
    // straight to its target.
    const float blend = Engine::Mathf::Clamp01(_currentDampFactor * 4.0f);
    const auto step = [this, blend](float current, float target, float ratio) {
        // A gap under the threshold is closed outright; an edge further away marks the target as
        // not yet reached.
        if (std::fabs(target - current) < DAMP_THRESHOLD) return target;
        _targetReached = false;
        return Engine::Mathf::LerpUnclamped(current, target, Engine::Mathf::LerpUnclamped(1.0f, ratio, blend));
    };
    const Engine::Vector3 tMin = _targetBounds.min(), tMax = _targetBounds.max(), cMin = CurrentBounds.min(), cMax = CurrentBounds.max();
    const Engine::Vector3 min(step(cMin.x, tMin.x, _minXRatio), step(cMin.y, tMin.y, _minYRatio), 0.0f);
    const Engine::Vector3 max(step(cMax.x, tMax.x, _maxXRatio), step(cMax.y, tMax.y, _maxYRatio), 0.0f);
    CurrentBounds.SetMinMax(min, max);
    _currentDampFactor -= DAMP_DECREASE_PER_STEP;
    // The end of damping snaps to the target, whatever gap is left.
    if (_currentDampFactor <= 0.0f) {
        _currentDampFactor = 0.0f;
        _targetReached = true;
        CurrentBounds = _targetBounds;
    }
}

MultipleTargetsCamera::MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                                             std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector)
    : SmoothTargetCamera(positionSmoother, zoomSmoother), AllowsAttentionRequests(allowsAttentionRequests) {
    if (considerMovementDetector) AddTarget(std::make_shared<MovementDetectorPointOfInterest>(1.0f));
}

MultipleTargetsCamera::MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                                             std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector,
                                             vx::ObjectRef<Engine::SceneObject> target)
    : MultipleTargetsCamera(allowsAttentionRequests, positionSmoother, zoomSmoother, considerMovementDetector) {
    AddTarget(std::move(target));
}

MultipleTargetsCamera::MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                                             std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector,
                                             PointOfInterestRef target)
    : MultipleTargetsCamera(allowsAttentionRequests, positionSmoother, zoomSmoother, considerMovementDetector) {
    AddTarget(target);
}

void MultipleTargetsCamera::AddTarget(const PointOfInterestRef& poi) {
    if (!poi) throw vx::ArgumentNullException("poi");
    if (!Contains(_targets, poi)) _targets.push_back(poi);
}

void MultipleTargetsCamera::AddTarget(vx::ObjectRef<Engine::SceneObject> target) {
    if (!target.alive()) throw vx::ArgumentNullException("target");
    // Each call makes a new point, so adding the same object twice gives two targets.
    AddTarget(std::make_shared<ConstantPointOfInterest>(std::move(target), 0.5f));
}

void MultipleTargetsCamera::RemoveTarget(const PointOfInterestRef& poi) {
    if (!poi) throw vx::ArgumentNullException("poi");
    poi->Unfollowed();
    std::erase(_targets, poi);
    std::erase(_targetsFocusedDuringLastFrame, poi);
}

void MultipleTargetsCamera::Drop(std::size_t index) {
    // A copy, not a reference: the point must outlive its removal from the list to be erased from
    // the focused list too.
    const PointOfInterestRef target = _targets[index];
    target->Unfollowed();
    _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(index));
    std::erase(_targetsFocusedDuringLastFrame, target);
    _areaBlender.RestartDamping();
}

float MultipleTargetsCamera::OptimalOrthoSize() const {
    const Engine::Bounds& area = _areaBlender.CurrentBounds;
    const float aspect = Camera().Aspect();
    // Orthographic size is half the view's height. An area 40 wide and 24 high at aspect 2 needs
    // 10 for its width and 12 for its height, so 12 fits both.
    return std::max(area.size.x * 0.5f / (aspect > 0.0f ? aspect : 1.0f), area.size.y * 0.5f);
}

void MultipleTargetsCamera::RecalculateTargetArea() {
    // The work is skipped when no target changed, except while nothing has been framed yet.
    bool changed = IsAllZero(_areaBlender.CurrentBounds);
    for (std::size_t i = _targets.size(); i-- > 0 && !changed;) changed = _targets[i]->ChangedLastFrame();
    if (!changed) return;

    _currentTotalImportance = 0.0f;
    // The floor of 0.1 keeps the cut-off at 0.01 or more, so targets of no importance are left out
    // even when nothing else matters.
    float most = 0.1f;
    // Runs backwards because Drop erases the entry at i, which shifts only entries already
    // visited.
    for (std::size_t i = _targets.size(); i-- > 0;) {
        const float importance = _targets[i]->Importance();
        if (_targets[i]->IsAlive()) {
            _currentTotalImportance += importance;
            most = std::max(most, importance);
        } else {
            Drop(i);
        }
    }
    // A total of 1.5 gives a speed of 0.65; from 3 upwards it stays at 1.2.
    _currentImportanceBasedSpeedModifier = Engine::Mathf::Lerp(0.1f, 1.2f, _currentTotalImportance / 3.0f);

    Engine::Bounds area;
    bool any = false;
    for (const PointOfInterestRef& target : _targets) {
        if (target->Importance() < MIN_INTERESTING_RELATIVE_IMPORTANCE * most) {
            if (Contains(_targetsFocusedDuringLastFrame, target)) {
                std::erase(_targetsFocusedDuringLastFrame, target);
                _areaBlender.RestartDamping();
            }
            continue;
        }
        const Engine::Bounds targetArea = target->Area();
        // An empty area has no place to show, and including it would stretch the frame to the
        // origin.
        if (IsAllZero(targetArea)) continue;
        if (!any) area = targetArea;
        else area.Encapsulate(targetArea);
        any = true;
        if (!Contains(_targetsFocusedDuringLastFrame, target)) _targetsFocusedDuringLastFrame.push_back(target);
    }
    // With nothing to frame, the blender keeps its last target.
    if (!any) return;

    // With the terrain at 0 and targets reaching up to 5, the anchored area runs from -4.5 to 5,
    // 9.5 high. That is under 15, so top becomes 10.5; head room of 0.3 times 9.5 lifts it to
    // 13.35, and the fixed border then adds 1 above and below.
    float top = area.max().y;
    if (AnchorToGround) {
        Engine::Vector3 min = area.min();
        min.y = Core::Stage::Singleton()->TerrainHeight() - GROUND_MARGIN;
        area.SetMinMax(min, area.max());
        if (area.size.y < MIN_ANCHORED_HEIGHT) top = min.y + MIN_ANCHORED_HEIGHT;
    }
    const Engine::Vector3 max = area.max();
    area.SetMinMax(area.min(), Engine::Vector3(max.x, top + area.size.y * UpperBorder, max.z));
    area.size = area.size + CAMERA_FIXED_BORDER;
    area.center.z = 0.0f;
    area.size.z = 0.0f;
    _areaBlender.SetTargetBounds(area);
}

void MultipleTargetsCamera::Update() {
    RecalculateTargetArea();
    _areaBlender.BlendIntoNextArea();
    StepTowards(_areaBlender.CurrentBounds.center, OptimalOrthoSize(), _currentImportanceBasedSpeedModifier);
}

bool MultipleTargetsCamera::IsStillPerforming() {
    // Dead targets go first, so the answer counts living ones; an empty list ends the mode only if
    // TerminateWhenNoMoreTargets is set.
    for (std::size_t i = _targets.size(); i-- > 0;)
        if (!_targets[i]->IsAlive()) Drop(i);
    return !_targets.empty() || !TerminateWhenNoMoreTargets;
}

void MultipleTargetsCamera::CleanUp() {
    ReleaseStopCallback();
    // Points are told before the list is cleared; a damage-based one can then ask for attention
    // again.
    for (const auto& target : _targets) target->Unfollowed();
    _targets.clear();
    _targetsFocusedDuringLastFrame.clear();
}

} // namespace Vexlings::Game::Battlefield
