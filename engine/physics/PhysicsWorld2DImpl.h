#pragma once
// Inside of PhysicsWorld2D, shared by the physics layer's own sources only (it pulls in Box2D).

#include "engine/physics/IslandSleep.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "base/Exception.h"

#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Values from outside are refused before a NaN or an infinity reaches Box2D and spreads.
inline void CheckFinite(float value, const char* name) {
    if (!std::isfinite(value)) throw vx::ArgumentException("Value must be a finite number.", name);
}
inline void CheckFinite(Vector2 value, const char* name) {
    CheckFinite(value.x, name);
    CheckFinite(value.y, name);
}

struct ColliderShapes {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
};

// Two colliders, smaller id first.
struct PairKey {
    PhysicsId a = 0;
    PhysicsId b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PairState {
    // One fixture contact's points inside the pair's point list, to add the impulses to.
    struct Slot {
        const b2Contact* contact;
        int first;
        int count;
    };
    int touching = 0;        // touching fixture contacts now
    bool trigger = false;
    bool reported = false;   // touching as of the last reports
    bool solved = false;     // the solver saw it this step
    PhysicsId bodyA = 0;
    PhysicsId bodyB = 0;
    Vector2 normal;
    Vector2 relativeVelocity;
    int pointCount = 0;
    std::array<ContactPoint2D, ContactReport2D::kMaxPoints> points{};
    std::vector<Slot> slots;
};

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
    Impl(PhysicsWorld2D& owner, const WorldDef2D& def);
    ~Impl() override;

    static Collider2D* ColliderOf(const b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    static Body2D* BodyOf(const b2Body* body) {
        return reinterpret_cast<Body2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // The pair of a fixture contact; `swapped` when Box2D's fixture A is our collider B.
    PairState* Pair(const b2Contact* contact, bool create, bool& swapped);
    void ApplyEffectors();
    void CheckBreaks(float dt);
    void GatherReports();
    void DestroyJointNow(Joint2D* joint);
    // Drops a collider being destroyed and its ignored pairs.
    void ForgetCollider(PhysicsId id);
    void UseLayerWork(bool on);
    PhysicsId NextId() { return _nextId++; }

    PhysicsWorld2D& owner;
    b2World world;
    // Static, fixture-less body that joints "to the world" and frozen axes attach to.
    b2Body* anchor = nullptr;
    WorldDef2D def;
    std::uint64_t steps = 0;
    float lastDt = 0.0f;
    IPhysicsListener2D* listener = nullptr;

    std::map<PhysicsId, std::unique_ptr<Body2D>> bodies;
    std::map<PhysicsId, std::unique_ptr<Collider2D>> colliders;
    std::map<PhysicsId, std::unique_ptr<Joint2D>> joints;
    std::map<PhysicsId, std::unique_ptr<Effector2D>> effectors;
    std::set<PairKey> ignored;
    std::map<PairKey, PairState> pairs;
    // Lookup only (never walked): the pair of each touching Box2D contact, to spare the map search
    // in the per-contact callbacks.
    std::unordered_map<const b2Contact*, PairState*> pairOfContact;
    // Bumped by every destruction, so report delivery knows when to look its pointers up again.
    std::uint64_t destructions = 0;
    std::vector<ContactReport2D> reports;
    std::vector<JointBreakReport2D> breaks;
    IslandSleep islands;

private:
    PhysicsId _nextId = 1;
};

// Access to the private parts of the layer's types from its own sources.
struct PhysicsWorldInternals {
    static PhysicsWorld2D::Impl& Of(PhysicsWorld2D& world) { return *world._impl; }
    static const PhysicsWorld2D::Impl& Of(const PhysicsWorld2D& world) { return *world._impl; }
    static b2Body* B2(const Body2D& body) { return body._body; }
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D& collider) { return collider._fixtures; }
    static b2Joint* B2(const Joint2D& joint) { return joint._joint; }
};

} // namespace Engine
