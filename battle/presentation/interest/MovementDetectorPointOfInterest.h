#pragma once
// The point of interest of whatever the physics world found moving at its latest rest test: the box
// around the moving bodies, weighted by how much they moved. It never dies by itself.

#include "battle/presentation/interest/PointOfInterest.h"

namespace Vexlings::Game::Battlefield {

class MovementDetectorPointOfInterest final : public PointOfInterest {
public:
    explicit MovementDetectorPointOfInterest(float importance);

    // The base importance times the physics world's moving-bodies importance; 0 without a world.
    float Importance() override;
    bool IsAlive() override { return true; }
    // While the world's latest moving-bodies area has not been fetched.
    bool ChangedLastFrame() override;
    // Fetches a new moving-bodies area when there is one, else the last one; no lead.
    Engine::Bounds Area() override;

private:
    float _importance;
    Engine::Bounds _lastMovementArea;
};

} // namespace Vexlings::Game::Battlefield
