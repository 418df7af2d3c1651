#pragma once
// A point of interest of fixed importance: a fixed area (a fortress, a group of animals before a
// shot) or an object followed with or without a size of its own.

#include "battle/presentation/interest/PointOfInterest.h"

namespace Vexlings::Game::Battlefield {

class ConstantPointOfInterest final : public PointOfInterest {
public:
    ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, float importance);
    ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size, float importance);
    ConstantPointOfInterest(const Engine::Bounds& area, float importance);

    float Importance() override { return _importance; }

private:
    float _importance;
};

} // namespace Vexlings::Game::Battlefield
