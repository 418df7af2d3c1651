/*
 * Keeps one set of weights for approaching the reference and one for going away, and switches
 * between them as the distance is read. Importance in the base drives this: CalculateDistance
 * picks the direction against the previous reading, and CurrentParameters then returns the
 * matching set.
 */
#include "battle/presentation/interest/TwoWayDistanceBasedPointOfInterest.h"

#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield {

TwoWayDistanceBasedPointOfInterest::TwoWayDistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform,
                                                                       vx::ObjectRef<Engine::SceneObject> referencePoint,
                                                                       float farthestDistance, float farthestImportance,
                                                                       float nearestDistance, float nearestImportance,
                                                                       float startingImportance)
    : DistanceBasedPointOfInterest(std::move(transform), std::move(referencePoint), farthestDistance, farthestImportance,
                                   nearestDistance, nearestImportance) {
    Anticipation = ANTICIPATION;
    _parameters.emplace(Direction::Approaching,
                        DistanceImportanceDetails(farthestDistance, startingImportance, nearestDistance, nearestImportance));
    _parameters.emplace(Direction::GoingAway,
                        DistanceImportanceDetails(farthestDistance, farthestImportance, nearestDistance, nearestImportance));
}

float TwoWayDistanceBasedPointOfInterest::CalculateDistance() {
    const float distance = PlanarDistance();
    // The previous distance starts at infinity, so the first reading is approaching. An unchanged
    // distance counts as approaching too.
    SetDirection(distance <= PreviousDistance() ? Direction::Approaching : Direction::GoingAway);
    return distance;
}

void TwoWayDistanceBasedPointOfInterest::SetDirection(Direction direction) {
    if (direction == _direction) return;
    _direction = direction;
    // The new way starts from the last reading, so the importance carries on without a jump.
    DistanceImportanceDetails& details = _parameters.at(direction);
    if (direction == Direction::Approaching) {
        // The limits here and below keep the setters from throwing when the turn happens outside
        // the set's range.
        details.FarthestImportance = PreviousImportance();
        details.SetFarthestDistance(std::max(PreviousDistance(), details.NearestDistance()));
    } else {
        // Take a turn read at distance 6 with importance 0.5, and a far end of 10 with importance
        // 1. The next reading at 7 gives (7 - 6) / 4 = 0.25 and so 0.625.
        details.NearestImportance = PreviousImportance();
        details.SetNearestDistance(std::min(PreviousDistance(), details.FarthestDistance()));
    }
}

} // namespace Vexlings::Game::Battlefield
