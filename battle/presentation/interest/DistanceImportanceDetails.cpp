/*
 * Turns a distance into an importance by a straight line between two ends, flat outside them. The
 * setters check a new distance against the other end before storing it and refresh the cached gap
 * that CalculateImportance divides by.
 */
#include "battle/presentation/interest/DistanceImportanceDetails.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"

#include <limits>

namespace Vexlings::Game::Battlefield {

DistanceImportanceDetails::DistanceImportanceDetails(float farthestDistance, float farthestImportance, float nearestDistance,
                                                     float nearestImportance)
    : FarthestImportance(farthestImportance), NearestImportance(nearestImportance) {
    if (farthestDistance < nearestDistance)
        throw vx::InvalidOperationException(
            vx::Format("Nearest distance ({0}) must be smaller than farthest distance ({1})", nearestDistance, farthestDistance));
    // Must be stored before the nearest distance is set: SetNearestDistance compares with it, and
    // against the initial 0 a positive nearest distance would throw. That call also works out the
    // gap.
    _farthestDistance = farthestDistance;
    SetNearestDistance(nearestDistance);
}

void DistanceImportanceDetails::SetFarthestDistance(float value) {
    if (value < _nearestDistance)
        throw vx::InvalidOperationException(
            vx::Format("Farthest distance ({0}) must be greater than nearest distance ({1})", value, _nearestDistance));
    _farthestDistance = value;
    _distanceGap = _farthestDistance - _nearestDistance;
}

void DistanceImportanceDetails::SetNearestDistance(float value) {
    if (value > _farthestDistance)
        throw vx::InvalidOperationException(
            vx::Format("Nearest distance ({0}) must be smaller than farthest distance ({1})", value, _farthestDistance));
    if (value <= 0.0f) {
        Engine::Debug::LogWarning(vx::Format("Nearest distance should be positive. Changed {0} to +Epsilon.", value));
        value = std::numeric_limits<float>::denorm_min();
    }
    _nearestDistance = value;
    _distanceGap = _farthestDistance - _nearestDistance;
}

float DistanceImportanceDetails::CalculateImportance(float distance) const {
    // When both distances are equal the gap is 0, but these two tests then catch the distance
    // before the division.
    if (distance >= _farthestDistance) return FarthestImportance;
    if (distance <= _nearestDistance) return NearestImportance;
    // With importance 1 at distance 2 and 0.2 at distance 10, a distance of 6 gives (6 - 2) / 8 =
    // 0.5 and so 0.6.
    return Engine::Mathf::Lerp(NearestImportance, FarthestImportance, (distance - _nearestDistance) / _distanceGap);
}

} // namespace Vexlings::Game::Battlefield
