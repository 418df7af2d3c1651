/*
 * Works out, on each request, the area and weight that a point of interest offers a camera mode.
 * Positions come live from the followed objects, or from the physics world for detected movement.
 * The change tests compare against values stored at their own previous call, so calling one twice
 * in a step makes the second compare with the first. The two-way point also keeps history inside
 * Area and Importance, which makes those calls stateful too.
 */
#include "battle/presentation/camera/PointsOfInterest.h"

#include "battle/core/PhysicWorld.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Battlefield {

// The box has no depth, and its centre stays at the origin until Area first reads the object's
// position.
ConstantPointOfInterest::ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> followed, Engine::Vector2 size, float importance)
    : _area(Engine::Vector3(), Engine::Vector3(size.x, size.y, 0.0f)), _importance(importance), _followed(std::move(followed)),
      _following(true) {}

Engine::Bounds ConstantPointOfInterest::Area() {
    // Once the object is gone the stored centre is left alone, so the area stays where the object
    // was at the last call.
    if (_following && _followed.alive()) _area.center = _followed->transform().position();
    return _area;
}

// A fixed area has no object to lose and so never expires by itself.
bool ConstantPointOfInterest::IsAlive() const { return !_following || _followed.alive(); }

// The first call with a live object reports a change because there is no earlier centre to
// compare. A fixed area reports none.
bool ConstantPointOfInterest::ChangedLastFrame() {
    if (!_following || !_followed.alive()) return false;
    const Engine::Vector3 centre = _followed->transform().position();
    const bool changed = !_lastCentre || !(*_lastCentre == centre);
    _lastCentre = centre;
    return changed;
}

// The clock starts at construction, not when a camera mode first uses the point.
TimedPointOfInterest::TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> followed, Engine::Vector2 size, float startingImportance,
                                           float endingImportance, float timeSpan, std::optional<bool> removedWhenElapsed)
    : _area(Engine::Vector3(), Engine::Vector3(size.x, size.y, 0.0f)), _followed(std::move(followed)), _following(true),
      _startingImportance(startingImportance), _endingImportance(endingImportance), _timeSpan(timeSpan),
      _removedWhenElapsed(removedWhenElapsed.value_or(false)), _startTime(Engine::Time::time()) {}

TimedPointOfInterest::TimedPointOfInterest(Engine::Bounds area, float startingImportance, float endingImportance, float timeSpan,
                                           std::optional<bool> removedWhenElapsed)
    : _area(area), _startingImportance(startingImportance), _endingImportance(endingImportance), _timeSpan(timeSpan),
      _removedWhenElapsed(removedWhenElapsed.value_or(false)), _startTime(Engine::Time::time()) {}

float TimedPointOfInterest::Elapsed() const { return Engine::Time::time() - _startTime; }

Engine::Bounds TimedPointOfInterest::Area() {
    if (_following && _followed.alive()) _area.center = _followed->transform().position();
    return _area;
}

float TimedPointOfInterest::Importance() {
    const float t = _timeSpan > 0.0f ? Engine::Mathf::Clamp01(Elapsed() / _timeSpan) : 1.0f;
    return Engine::Mathf::Lerp(_startingImportance, _endingImportance, t);
}

// Losing the followed object ends the point whatever its timer says. Without removal on elapse,
// the point lives on at its ending importance.
bool TimedPointOfInterest::IsAlive() const {
    if (_following && !_followed.alive()) return false;
    return !_removedWhenElapsed || Elapsed() < _timeSpan;
}

bool TimedPointOfInterest::ChangedLastFrame() {
    bool changed = false;
    if (_following && _followed.alive()) {
        const Engine::Vector3 centre = _followed->transform().position();
        changed = !_lastCentre || !(*_lastCentre == centre);
        _lastCentre = centre;
    }
    // The weight is compared and stored even when the centre already moved, so the next call has a
    // current value to test against.
    const float importance = Importance();
    changed = changed || !_lastImportance || *_lastImportance != importance;
    _lastImportance = importance;
    return changed;
}

Engine::Bounds MovementDetectorPointOfInterest::Area() {
    // Without a world this returns before Singleton is reached, and Importance has the same guard.
    if (!Core::PhysicWorld::IsCurrentlyInstanced()) return {};
    return Core::PhysicWorld::Singleton()->GetMovingBodiesArea();
}

float MovementDetectorPointOfInterest::Importance() {
    return Core::PhysicWorld::IsCurrentlyInstanced() ? Core::PhysicWorld::Singleton()->MovingBodiesImportance() : 0.0f;
}

bool MovementDetectorPointOfInterest::ChangedLastFrame() {
    const Engine::Bounds area = Area();
    const float importance = Importance();
    // Before the first call there is no stored area, so that call reports a change.
    const bool changed = !_lastArea || !(_lastArea->center == area.center && _lastArea->size == area.size) || _lastImportance != importance;
    _lastArea = area;
    _lastImportance = importance;
    return changed;
}

TwoWayDistanceBasedPointOfInterest::TwoWayDistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> tracked,
                                                                       vx::ObjectRef<Engine::SceneObject> reference,
                                                                       float farthestDistance, float farthestImportance,
                                                                       float nearestDistance, float nearestImportance,
                                                                       float startingImportance)
    : _tracked(std::move(tracked)), _reference(std::move(reference)), _farthestDistance(farthestDistance),
      _farthestImportance(farthestImportance), _nearestDistance(nearestDistance), _nearestImportance(nearestImportance),
      _startingImportance(startingImportance) {}

// The movement is the difference between two successive calls, so call this once per step: a
// second call at the same position sets the movement to zero and loses the lead. Moving from x 10
// to x 12 gives 2, and the centre lands at 12 + 2 * 1.15 = 14.3.
Engine::Bounds TwoWayDistanceBasedPointOfInterest::Area() {
    if (!_tracked.alive()) return {};
    const Engine::Vector3 position = _tracked->transform().position();
    if (_lastPosition) _lastMove = position - *_lastPosition;
    _lastPosition = position;
    return Engine::Bounds(position + _lastMove * ANTICIPATION, Engine::Vector3(1.0f, 1.0f, 0.0f));
}

float TwoWayDistanceBasedPointOfInterest::Importance() {
    if (!_tracked.alive()) return 0.0f;
    if (!_reference.alive()) return _startingImportance;
    const Engine::Vector3 a = _tracked->transform().position();
    const Engine::Vector3 b = _reference->transform().position();
    const float distance = Engine::Vector2(a.x - b.x, a.y - b.y).magnitude();
    // Direction comes from the distance at the previous call. An unchanged distance counts as
    // approaching, and so does the first call.
    if (_lastDistance) _goingAway = distance > *_lastDistance;
    _lastDistance = distance;
    // The share is 0 at the nearest distance and 1 at the farthest. With distances 10 and 50, a
    // distance of 30 gives 0.5; a nearest importance of 4 then yields 2.5 against a starting 1, or
    // 3 against a farthest 2.
    const float t = Engine::Mathf::InverseLerp(_nearestDistance, _farthestDistance, distance);
    // Approaching, it grows from the starting importance far away to the nearest one close by;
    // going away it returns to the farthest importance.
    return Engine::Mathf::Lerp(_nearestImportance, _goingAway ? _farthestImportance : _startingImportance, t);
}

} // namespace Vexlings::Game::Battlefield
