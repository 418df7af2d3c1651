#pragma once
// A point of interest weighed by its distance to a reference (a projectile by its distance to the
// fortress it flies at). It lives until either of the two is found gone.

#include "battle/presentation/interest/DistanceImportanceDetails.h"
#include "battle/presentation/interest/PointOfInterest.h"

#include <limits>
#include <optional>

namespace Vexlings::Game::Battlefield {

class DistanceBasedPointOfInterest : public PointOfInterest {
public:
    // ArgumentNullException "referencePoint" without a reference. Without details, importance 1 at
    // any distance.
    DistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, vx::ObjectRef<Engine::SceneObject> referencePoint);
    DistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, vx::ObjectRef<Engine::SceneObject> referencePoint,
                                 float farthestDistance, float farthestImportance, float nearestDistance, float nearestImportance);

    float Importance() override;
    bool ChangedLastFrame() override;
    bool IsAlive() override;

protected:
    // The 2D distance between the object and the reference.
    virtual float CalculateDistance();
    virtual DistanceImportanceDetails& CurrentParameters() { return _currentParameters; }
    float PreviousDistance() const noexcept { return _previousDistance; }
    float PreviousImportance() const noexcept { return _previousImportance; }
    float PlanarDistance() const;

private:
    bool EitherGone();

    vx::ObjectRef<Engine::SceneObject> _referencePoint;
    float _previousDistance = std::numeric_limits<float>::infinity();
    float _previousImportance = 0.0f;
    DistanceImportanceDetails _currentParameters;
    bool _isAlive = true;
};

} // namespace Vexlings::Game::Battlefield
