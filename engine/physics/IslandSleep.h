#pragma once
// The layer's island sleeping: bodies joined by touching contacts or joints (never through a static
// body) form an island, and an island goes to sleep as a whole once every body in it has rested for
// the preset's time. Waking is Box2D's: a touch, a force or a joint break wakes a body, and the
// solver wakes everything connected to it.

#include "engine/physics/ContactReport.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {

class Body2D;
struct SolverPreset2D;

class IslandSleep {
public:
    // After each step; bodies are visited in id order.
    void Update(const std::map<PhysicsId, std::unique_ptr<Body2D>>& bodies, float dt, const SolverPreset2D& preset);

private:
    // Working lists of one update, kept so that a step allocates nothing once they have grown.
    std::vector<Body2D*> _list;
    std::vector<int> _parent;
    std::vector<float> _minRest;
    std::vector<char> _anyAwake;
};

} // namespace Engine
