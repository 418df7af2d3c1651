/*
 * Passes the followed object or fixed area on to the PointOfInterest base and keeps just the
 * importance beside it. The value is taken as given, with no range check, and no method here
 * changes it.
 */
#include "battle/presentation/interest/ConstantPointOfInterest.h"

#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield {

ConstantPointOfInterest::ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, float importance)
    : PointOfInterest(std::move(transform)), _importance(importance) {}

ConstantPointOfInterest::ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size, float importance)
    : PointOfInterest(std::move(transform), size), _importance(importance) {}

ConstantPointOfInterest::ConstantPointOfInterest(const Engine::Bounds& area, float importance)
    : PointOfInterest(area), _importance(importance) {}

} // namespace Vexlings::Game::Battlefield
