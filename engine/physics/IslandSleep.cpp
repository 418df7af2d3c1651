#include "engine/physics/IslandSleep.h"

#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <vector>

namespace Engine {

namespace {

bool Links(const b2Body* other) { return other->GetType() != b2_staticBody && other->IsEnabled(); }

} // namespace

void IslandSleep::Flush() {
    for (const Entry& entry : _list) {
        entry.owner->_restTime = entry.restTime;
        entry.owner->_wasAwake = entry.wasAwake;
    }
    // Built again at the next update: an entry may name a body about to go.
    _list.clear();
    _listVersion = ~std::uint64_t{0};
}

std::uint32_t IslandSleep::Update(const std::map<PhysicsId, std::unique_ptr<Body2D>>& bodies, std::uint64_t bodiesVersion, float dt,
                         const SolverPreset2D& preset, std::vector<Body2D*>& awake) {
    std::vector<Entry>& list = _list;
    if (_listVersion != bodiesVersion) {
        _listVersion = bodiesVersion;
        list.clear();
        for (const auto& [id, body] : bodies) {
            b2Body* b = body->_body;
            if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
            body->_islandIndex = static_cast<int>(list.size());
            list.push_back({body.get(), b, body->_restTime, body->_colliderLayers, body->_wasAwake});
        }
    }
    const float linTol = preset.linearSleepTolerance;
    const float angTol = preset.angularSleepTolerance * Mathf::Deg2Rad;
    // Only an island whose every awake body has rested long enough may sleep: without one such body
    // there is nothing to join.
    bool mayLayToSleep = false;
    std::uint32_t awakeLayers = 0;
    for (Entry& entry : list) {
        b2Body* b = entry.body;
        if (!b->IsAwake()) {
            entry.wasAwake = false;
            continue;
        }
        awake.push_back(entry.owner);
        awakeLayers |= entry.layers;
        if (!entry.wasAwake) {
            // Woken since the last step: it starts resting from zero.
            entry.restTime = 0.0f;
            entry.wasAwake = true;
        }
        float w = b->GetAngularVelocity();
        if (b->GetLinearVelocity().LengthSquared() > linTol * linTol || w * w > angTol * angTol)
            entry.restTime = 0.0f;
        else
            entry.restTime += dt;
        if (entry.restTime >= preset.timeToSleep) mayLayToSleep = true;
    }
    if (!mayLayToSleep) return awakeLayers;

    // An island sleeps when every awake body in it has rested long enough. It is explored from its
    // rested bodies only, and the exploration stops at the first awake body that has not rested:
    // that island cannot sleep, and what was reached of it is marked so that no later exploration
    // goes through it again. Each body is reached at most once; the outcome is the same as joining
    // every island whole, whatever the order.
    enum : char { kUnseen = 0, kCannotSleep = 1, kSleeps = 2, kInProgress = 3 };
    std::vector<char>& mark = _mark;
    mark.assign(list.size(), kUnseen);
    std::vector<int>& stack = _stack;
    std::vector<int>& members = _members;
    auto restedEnough = [&](const Entry& entry) { return !entry.body->IsAwake() || entry.restTime >= preset.timeToSleep; };
    for (size_t seed = 0; seed < list.size(); ++seed) {
        if (mark[seed] != kUnseen || !list[seed].body->IsAwake() || !restedEnough(list[seed])) continue;
        stack.assign(1, static_cast<int>(seed));
        members.clear();
        mark[seed] = kInProgress;
        bool poisoned = false;
        while (!stack.empty() && !poisoned) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            auto visit = [&](const b2Body* other) {
                if (poisoned || !Links(other)) return;
                const int index = PhysicsWorld2D::Impl::BodyOf(other)->_islandIndex;
                const char seen = mark[index];
                if (seen == kInProgress || seen == kSleeps) return;
                if (seen == kCannotSleep || !restedEnough(list[index])) {
                    poisoned = true;
                    return;
                }
                mark[index] = kInProgress;
                stack.push_back(index);
            };
            b2Body* b = list[at].body;
            for (b2ContactEdge* ce = b->GetContactList(); ce && !poisoned; ce = ce->next) {
                b2Contact* c = ce->contact;
                if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                    continue;
                visit(ce->other);
            }
            for (b2JointEdge* je = b->GetJointList(); je && !poisoned; je = je->next) visit(je->other);
        }
        const char outcome = poisoned ? kCannotSleep : kSleeps;
        for (const int member : members) mark[member] = outcome;
        for (const int pending : stack) mark[pending] = outcome;
        if (poisoned) continue;
        for (const int member : members) {
            Entry& entry = list[member];
            if (entry.body->IsAwake()) {
                entry.body->SetAwake(false);
                entry.wasAwake = false;
            }
        }
    }
    return awakeLayers;
}

} // namespace Engine
