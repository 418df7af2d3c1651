#pragma once
// The layer's island sleeping: bodies joined by touching contacts or joints (never through a static
// body) form an island, and an island goes to sleep as a whole once every body in it has rested for
// the preset's time. Waking is Box2D's: a touch, a force or a joint break wakes a body, and the
// solver wakes everything connected to it.

#include "engine/physics/ContactReport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class b2Body;

namespace Engine {

class Body2D;
struct SolverPreset2D;

class IslandSleep {
public:
    // After each step; bodies are visited in id order. `bodiesVersion` changes whenever a body is
    // added, removed, or changes its type or simulation: the list of bodies that may sleep is built
    // again only then. The bodies awake in the step (those laid to sleep now included) are added to
    // `awake` in id order: no other body can have moved in it. Returns the layers of their colliders.
    std::uint32_t Update(const std::map<PhysicsId, std::unique_ptr<Body2D>>& bodies, std::uint64_t bodiesVersion, float dt,
                const SolverPreset2D& preset, std::vector<Body2D*>& awake);
    // Hands each listed body its rest state back and forgets the list; called before the bodies
    // change, while every listed body still exists.
    void Flush();

private:
    // A body that may sleep, with its rest state kept here between list rebuilds so that a step
    // reads one contiguous list.
    struct Entry {
        Body2D* owner;
        b2Body* body;
        float restTime;
        // Body2D::_colliderLayers as the list was built (a change of it rebuilds the list).
        std::uint32_t layers;
        bool wasAwake;
    };
    // Working lists of one update, kept so that a step allocates nothing once they have grown.
    std::vector<Entry> _list;
    std::uint64_t _listVersion = ~std::uint64_t{0};
    std::vector<char> _mark;
    std::vector<int> _stack;
    std::vector<int> _members;
};

} // namespace Engine
