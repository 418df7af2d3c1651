/*
 * Presents the physics world's moving bodies as one point of interest, asking the world anew for
 * the weight and fetching the area only when a new one is waiting. Without a world the weight is 0
 * and the last area stays.
 */
#include "battle/presentation/interest/MovementDetectorPointOfInterest.h"

#include "engine/core/scene/SceneObject.h"

#include "battle/core/PhysicWorld.h"

namespace Vexlings::Game::Battlefield {

namespace {

Engine::Bounds CurrentMovingBodiesArea() {
    return Core::PhysicWorld::IsCurrentlyInstanced() ? Core::PhysicWorld::Singleton()->GetMovingBodiesArea() : Engine::Bounds();
}

} // namespace

MovementDetectorPointOfInterest::MovementDetectorPointOfInterest(float importance)
    : PointOfInterest(CurrentMovingBodiesArea()), _importance(importance) {
    Anticipation = 6.0f;
    _lastMovementArea = CurrentMovingBodiesArea();
}

float MovementDetectorPointOfInterest::Importance() {
    return Core::PhysicWorld::IsCurrentlyInstanced() ? _importance * Core::PhysicWorld::Singleton()->MovingBodiesImportance() : 0.0f;
}

bool MovementDetectorPointOfInterest::ChangedLastFrame() {
    return Core::PhysicWorld::IsCurrentlyInstanced() && !Core::PhysicWorld::Singleton()->LastMovingBodiesAreaWasRetrieved();
}

Engine::Bounds MovementDetectorPointOfInterest::Area() {
    // The test comes before the fetch because it asks whether the latest area was already
    // retrieved; otherwise the stored copy answers repeated looks.
    if (ChangedLastFrame()) _lastMovementArea = CurrentMovingBodiesArea();
    return _lastMovementArea;
}

} // namespace Vexlings::Game::Battlefield
