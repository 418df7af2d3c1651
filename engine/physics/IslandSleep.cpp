#include "engine/physics/IslandSleep.h"

#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <limits>
#include <numeric>
#include <vector>

namespace Engine {

namespace {

int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

void Join(std::vector<int>& parent, int a, int b) {
    a = Root(parent, a);
    b = Root(parent, b);
    // The smaller index (older body) becomes the root, so the result does not depend on visit order.
    if (a < b) parent[b] = a;
    else if (b < a) parent[a] = b;
}

bool Links(const b2Body* other) { return other->GetType() != b2_staticBody && other->IsEnabled(); }

} // namespace

void IslandSleep::Update(const std::map<PhysicsId, std::unique_ptr<Body2D>>& bodies, float dt,
                         const SolverPreset2D& preset) {
    std::vector<Body2D*>& list = _list;
    list.clear();
    for (const auto& [id, body] : bodies) {
        b2Body* b = body->_body;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        body->_islandIndex = static_cast<int>(list.size());
        list.push_back(body.get());
    }
    const float linTol = preset.linearSleepTolerance;
    const float angTol = preset.angularSleepTolerance * Mathf::Deg2Rad;
    for (Body2D* body : list) {
        b2Body* b = body->_body;
        if (!b->IsAwake()) {
            body->_wasAwake = false;
            continue;
        }
        if (!body->_wasAwake) {
            // Woken since the last step: it starts resting from zero.
            body->_restTime = 0.0f;
            body->_wasAwake = true;
        }
        float w = b->GetAngularVelocity();
        if (b->GetLinearVelocity().LengthSquared() > linTol * linTol || w * w > angTol * angTol)
            body->_restTime = 0.0f;
        else
            body->_restTime += dt;
    }

    std::vector<int>& parent = _parent;
    parent.resize(list.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < list.size(); ++i) {
        b2Body* b = list[i]->_body;
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                continue;
            if (!Links(ce->other)) continue;
            Join(parent, static_cast<int>(i), PhysicsWorld2D::Impl::BodyOf(ce->other)->_islandIndex);
        }
        for (b2JointEdge* je = b->GetJointList(); je; je = je->next) {
            if (!Links(je->other)) continue;
            Join(parent, static_cast<int>(i), PhysicsWorld2D::Impl::BodyOf(je->other)->_islandIndex);
        }
    }

    // Per island: the shortest rest (sleeping members count as rested) and whether any is awake.
    constexpr float kAsleep = std::numeric_limits<float>::infinity();
    std::vector<float>& minRest = _minRest;
    std::vector<char>& anyAwake = _anyAwake;
    minRest.assign(list.size(), kAsleep);
    anyAwake.assign(list.size(), 0);
    for (size_t i = 0; i < list.size(); ++i) {
        int r = Root(parent, static_cast<int>(i));
        b2Body* b = list[i]->_body;
        if (b->IsAwake()) {
            anyAwake[r] = 1;
            if (list[i]->_restTime < minRest[r]) minRest[r] = list[i]->_restTime;
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        int r = Root(parent, static_cast<int>(i));
        if (!anyAwake[r] || minRest[r] < preset.timeToSleep) continue;
        b2Body* b = list[i]->_body;
        if (b->IsAwake()) {
            b->SetAwake(false);
            list[i]->_wasAwake = false;
        }
    }
}

} // namespace Engine
