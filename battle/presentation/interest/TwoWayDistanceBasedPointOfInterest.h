#pragma once
// A distance-based point of interest with one way of weighing while it approaches its reference and
// another while it goes away: a projectile loses importance from its starting value as it nears the
// fortress it flies at and, once it bounces away, regains it from wherever it turned. The area leads
// the projectile by 1.15 s of its velocity.

#include "battle/presentation/interest/DistanceBasedPointOfInterest.h"

#include <cstdint>
#include <map>

namespace Vexlings::Game::Battlefield {

class TwoWayDistanceBasedPointOfInterest final : public DistanceBasedPointOfInterest {
public:
    enum class Direction : std::uint8_t { Approaching = 0, GoingAway = 1 };

    static constexpr float ANTICIPATION = 1.15f;

    // Approaching: the starting importance at the farthest distance down to the nearest importance;
    // going away: the nearest importance back up to the farthest importance.
    TwoWayDistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, vx::ObjectRef<Engine::SceneObject> referencePoint,
                                       float farthestDistance, float farthestImportance, float nearestDistance,
                                       float nearestImportance, float startingImportance);

    Direction CurrentDirection() const noexcept { return _direction; }
    const DistanceImportanceDetails& Details(Direction direction) const { return _parameters.at(direction); }

protected:
    // The first reading always counts as approaching.
    float CalculateDistance() override;
    DistanceImportanceDetails& CurrentParameters() override { return _parameters.at(_direction); }

private:
    void SetDirection(Direction direction);

    Direction _direction = Direction::Approaching;
    std::map<Direction, DistanceImportanceDetails> _parameters;
};

} // namespace Vexlings::Game::Battlefield
