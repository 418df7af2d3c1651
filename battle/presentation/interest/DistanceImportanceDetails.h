#pragma once
// How a distance-based point of interest weighs a distance: its nearest importance at the nearest
// distance or closer, its farthest importance at the farthest distance or beyond, in a straight line
// between.

namespace Vexlings::Game::Battlefield {

class DistanceImportanceDetails {
public:
    // InvalidOperationException "Nearest distance ({0}) must be smaller than farthest distance ({1})"
    // when the farthest distance is below the nearest.
    DistanceImportanceDetails(float farthestDistance, float farthestImportance, float nearestDistance, float nearestImportance);

    float FarthestDistance() const noexcept { return _farthestDistance; }
    // InvalidOperationException "Farthest distance ({0}) must be greater than nearest distance ({1})"
    // below the nearest distance.
    void SetFarthestDistance(float value);
    float NearestDistance() const noexcept { return _nearestDistance; }
    // InvalidOperationException above the farthest distance; 0 or less is logged and becomes the
    // smallest positive number.
    void SetNearestDistance(float value);
    float DistanceGap() const noexcept { return _distanceGap; }

    float FarthestImportance;
    float NearestImportance;

    float CalculateImportance(float distance) const;

private:
    float _farthestDistance = 0.0f;
    float _nearestDistance = 0.0f;
    float _distanceGap = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
