/*
 * Weighs an object by its planar distance to a reference object, until either is found gone.
 * Importance measures through the virtual CalculateDistance, has CurrentParameters turn the
 * distance into a weight, then stores both as the previous reading, which derived classes may
 * build on.
 */
#include "battle/presentation/interest/DistanceBasedPointOfInterest.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

#include <limits>

namespace Vexlings::Game::Battlefield {

namespace {

// Runs after the base constructor, so when both objects are missing the exception names
// "transform".
vx::ObjectRef<Engine::SceneObject> Required(vx::ObjectRef<Engine::SceneObject> referencePoint) {
    if (!referencePoint.alive()) throw vx::ArgumentNullException("referencePoint");
    return referencePoint;
}

} // namespace

// Both importances are 1, so the line between them is flat. The nearest distance is tiny but above
// 0, which avoids the warning in SetNearestDistance.
DistanceBasedPointOfInterest::DistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform,
                                                           vx::ObjectRef<Engine::SceneObject> referencePoint)
    : DistanceBasedPointOfInterest(std::move(transform), std::move(referencePoint), 1.0f, 1.0f,
                                   std::numeric_limits<float>::denorm_min(), 1.0f) {}

DistanceBasedPointOfInterest::DistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform,
                                                           vx::ObjectRef<Engine::SceneObject> referencePoint, float farthestDistance,
                                                           float farthestImportance, float nearestDistance, float nearestImportance)
    : PointOfInterest(std::move(transform)), _referencePoint(Required(std::move(referencePoint))),
      _currentParameters(farthestDistance, farthestImportance, nearestDistance, nearestImportance) {}

bool DistanceBasedPointOfInterest::EitherGone() {
    // The flag is never set back, so a point once found gone stays gone.
    if (!_referencePoint.alive() || !TransformExists()) _isAlive = false;
    return !_isAlive;
}

float DistanceBasedPointOfInterest::PlanarDistance() const {
    const Engine::Vector3 a = Position();
    const Engine::Vector3 b = _referencePoint->transform().position();
    return Engine::Vector2(a.x - b.x, a.y - b.y).magnitude();
}

float DistanceBasedPointOfInterest::CalculateDistance() { return PlanarDistance(); }

float DistanceBasedPointOfInterest::Importance() {
    if (EitherGone()) return 0.0f;
    // The order matters: an override of CalculateDistance may switch what CurrentParameters
    // returns, and it needs the reading before this one, so the previous values are stored last.
    const float distance = CalculateDistance();
    const float importance = CurrentParameters().CalculateImportance(distance);
    _previousDistance = distance;
    _previousImportance = importance;
    return importance;
}

bool DistanceBasedPointOfInterest::ChangedLastFrame() {
    if (EitherGone()) return true;
    if (PointOfInterest::ChangedLastFrame()) return true;
    return _previousDistance != Engine::Vector3::Distance(Position(), _referencePoint->transform().position());
}

// Importance plays no part here, unlike in the base: a point weighing 0 stays alive while both
// objects exist.
bool DistanceBasedPointOfInterest::IsAlive() { return !EitherGone(); }

} // namespace Vexlings::Game::Battlefield
