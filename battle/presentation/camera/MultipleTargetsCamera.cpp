#include "battle/presentation/camera/MultipleTargetsCamera.h"

#include "battle/entities/Stage.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

bool IsAllZero(const Engine::Bounds& b) {
    return b.center.x == 0.0f && b.center.y == 0.0f && b.center.z == 0.0f && b.size.x == 0.0f && b.size.y == 0.0f && b.size.z == 0.0f;
}

bool SameBounds(const Engine::Bounds& a, const Engine::Bounds& b) { return a.center == b.center && a.size == b.size; }

} // namespace

void MultipleTargetsCamera::AreaBlender::SetTargetBounds(const Engine::Bounds& target) {
    if (SameBounds(target, _targetBounds)) return;
    _targetBounds = target;
    if (IsAllZero(CurrentBounds)) {
        CurrentBounds = target;
        _targetReached = true;
        return;
    }
    const Engine::Vector3 tMin = target.min(), tMax = target.max(), cMin = CurrentBounds.min(), cMax = CurrentBounds.max();
    _minXRatio = tMin.x < cMin.x ? FAST_DAMP : SLOW_DAMP;
    _minYRatio = tMin.y < cMin.y ? FAST_DAMP : SLOW_DAMP;
    _maxXRatio = tMax.x > cMax.x ? FAST_DAMP : SLOW_DAMP;
    _maxYRatio = tMax.y > cMax.y ? FAST_DAMP : SLOW_DAMP;
    _targetReached = false;
}

void MultipleTargetsCamera::AreaBlender::BlendIntoNextArea() {
    if (_targetReached) return;
    _targetReached = true;
    const auto blend = [this](float current, float target, float ratio) {
        if (std::fabs(target - current) < DAMP_THRESHOLD) return target;
        _targetReached = false;
        return Engine::Mathf::LerpUnclamped(current, target, Engine::Mathf::Lerp(1.0f, ratio, _currentDampFactor * 4.0f));
    };
    const Engine::Vector3 tMin = _targetBounds.min(), tMax = _targetBounds.max(), cMin = CurrentBounds.min(), cMax = CurrentBounds.max();
    const Engine::Vector3 min(blend(cMin.x, tMin.x, _minXRatio), blend(cMin.y, tMin.y, _minYRatio), 0.0f);
    const Engine::Vector3 max(blend(cMax.x, tMax.x, _maxXRatio), blend(cMax.y, tMax.y, _maxYRatio), 0.0f);
    CurrentBounds.SetMinMax(min, max);
    _currentDampFactor -= DAMP_DECREASE_PER_STEP;
    if (_currentDampFactor <= 0.0f) {
        _currentDampFactor = 0.0f;
        _targetReached = true;
        CurrentBounds = _targetBounds;
    }
}

MultipleTargetsCamera::MultipleTargetsCamera(bool allowsAttentionRequests, std::optional<Utils::Vector3Smoother> positionSmoother,
                                             std::optional<Utils::FloatSmoother> zoomSmoother, bool considerMovementDetector)
    : AllowsAttentionRequests(allowsAttentionRequests), _positionSmoother(positionSmoother), _zoomSmoother(zoomSmoother),
      _considerMovementDetector(considerMovementDetector),
      _movementDetectorPoint(considerMovementDetector ? std::make_shared<MovementDetectorPointOfInterest>() : nullptr) {}

void MultipleTargetsCamera::AddTarget(const PointOfInterest& poi) {
    if (!poi) throw vx::ArgumentNullException("poi");
    if (std::find(_targets.begin(), _targets.end(), poi) == _targets.end()) _targets.push_back(poi);
}

void MultipleTargetsCamera::RemoveTarget(const PointOfInterest& poi) {
    if (!poi) throw vx::ArgumentNullException("poi");
    poi->Unfollowed();
    std::erase(_targets, poi);
    std::erase(_targetsFocusedDuringLastFrame, poi);
}

SmoothCamera2D& MultipleTargetsCamera::Camera() const {
    if (_camera == nullptr) throw vx::InvalidOperationException("No Camera has been provided to this Camera Mode yet");
    return *_camera;
}

void MultipleTargetsCamera::SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) {
    if (_camera != nullptr) throw vx::InvalidOperationException("Another Camera has already been set on this Camera Mode");
    if (camera == nullptr) throw vx::ArgumentNullException("camera");
    _camera = camera;
    _onStopped = std::move(onStopped);
}

float MultipleTargetsCamera::OptimalOrthoSize() const {
    const Engine::Bounds area = _areaBlender.CurrentBounds;
    const float aspect = Camera().Aspect();
    return std::max(area.size.x * 0.5f / (aspect > 0.0f ? aspect : 1.0f), area.size.y * 0.5f);
}

void MultipleTargetsCamera::RecalculateTargetArea() {
    bool changed = IsAllZero(_areaBlender.CurrentBounds);
    for (auto i = _targets.size(); i-- > 0 && !changed;) changed = _targets[i]->ChangedLastFrame();
    if (_movementDetectorPoint && _movementDetectorPoint->ChangedLastFrame()) changed = true;
    if (!changed) return;
    _currentTotalImportance = 0.0f;
    float most = 0.1f;
    for (auto i = _targets.size(); i-- > 0;) {
        const PointOfInterest target = _targets[i];
        const float importance = target->Importance();
        if (target->IsAlive()) {
            _currentTotalImportance += importance;
            most = std::max(most, importance);
        } else {
            RemoveTarget(target);
            _areaBlender.RestartDamping();
        }
    }
    _currentImportanceBasedSpeedModifier = Engine::Mathf::Lerp(0.1f, 1.2f, _currentTotalImportance / 3.0f);
    Engine::Bounds area;
    bool any = false;
    std::vector<PointOfInterest> focused;
    std::vector<PointOfInterest> candidates = _targets;
    // What moves is framed like a target, weighed against the targets; alone it frames nothing.
    if (_movementDetectorPoint && !_targets.empty()) candidates.push_back(_movementDetectorPoint);
    for (const PointOfInterest& target : candidates) {
        if (target->Importance() < MIN_INTERESTING_RELATIVE_IMPORTANCE * most) {
            if (std::find(_targetsFocusedDuringLastFrame.begin(), _targetsFocusedDuringLastFrame.end(), target) !=
                _targetsFocusedDuringLastFrame.end())
                _areaBlender.RestartDamping();
            continue;
        }
        const Engine::Bounds targetArea = target->Area();
        if (IsAllZero(targetArea)) continue;
        if (!any) area = targetArea;
        else area.Encapsulate(targetArea);
        any = true;
        focused.push_back(target);
    }
    _targetsFocusedDuringLastFrame = std::move(focused);
    if (!any) return;
    float top = area.max().y;
    Engine::Vector3 min = area.min();
    if (AnchorToGround) {
        min.y = Core::Stage::Singleton()->TerrainHeight() - GROUND_MARGIN;
        if (top - min.y < MIN_ANCHORED_HEIGHT) top = min.y + MIN_ANCHORED_HEIGHT;
    }
    const float height = top - min.y;
    area.SetMinMax(min, Engine::Vector3(area.max().x, top + height * UpperBorder, 0.0f));
    area.size = area.size + CAMERA_FIXED_BORDER;
    _areaBlender.SetTargetBounds(area);
}

void MultipleTargetsCamera::Update() {
    RecalculateTargetArea();
    _areaBlender.BlendIntoNextArea();
    SmoothCamera2D& camera = Camera();
    const Engine::Vector3 p = camera.BasePosition();
    const Engine::Vector3 c = _areaBlender.CurrentBounds.center;
    const Engine::Vector3 target(c.x, c.y, p.z);
    _lastUnsmoothedDeltaSquared = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
    _nextPosition = _positionSmoother ? _positionSmoother->Smooth(p, target, _currentImportanceBasedSpeedModifier) : target;
    _nextOrthoSize = _zoomSmoother ? _zoomSmoother->Smooth(camera.OrthoSize(), OptimalOrthoSize(), _currentImportanceBasedSpeedModifier)
                                   : OptimalOrthoSize();
}

bool MultipleTargetsCamera::IsStillPerforming() {
    for (auto i = _targets.size(); i-- > 0;) {
        if (_targets[i]->IsAlive()) continue;
        RemoveTarget(_targets[i]);
        _areaBlender.RestartDamping();
    }
    return !_targets.empty() || !TerminateWhenNoMoreTargets;
}

void MultipleTargetsCamera::CleanUp() {
    // Replaced or reset before it came to rest: what waits for it still hears of it, once.
    if (_onStopped) {
        const CameraStopAction callback = std::move(_onStopped);
        _onStopped = {};
        bool ignored = false;
        callback(ignored);
    }
    for (const auto& target : _targets) target->Unfollowed();
    _targets.clear();
    _targetsFocusedDuringLastFrame.clear();
}

void MultipleTargetsCamera::Stopped(bool& shouldBeRemoved) {
    Utils::MatchLogger::Log("Camera reached destination");
    if (_onStopped) {
        const CameraStopAction callback = std::move(_onStopped);
        _onStopped = {};
        callback(shouldBeRemoved);
    } else {
        shouldBeRemoved = true;
    }
}

} // namespace Vexlings::Game::Battlefield
