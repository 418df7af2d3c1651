#pragma once
// Inside of PhysicsWorld2D, shared by the physics layer's own sources only (it pulls in Box2D).

#include "engine/physics/IslandSleep.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "base/errors/Exception.h"

#include <array>
#include <cmath>
#include <compare>
#include <deque>
#include <map>
#include <set>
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
    PairKey key;
    int touching = 0;        // touching fixture contacts now
    bool trigger = false;
    bool reported = false;   // touching as of the last reports
    // The step the solver last saw it in (the world's count of steps as the step ran).
    std::uint64_t solvedIn = ~std::uint64_t{0};
    // Solved in that step as a stay that nobody hears: neither its points nor a report are made.
    bool unheard = false;
    // Whether the listener hears the pair's stays, as of its hearing version `staysHeardAt`.
    bool staysHeard = false;
    std::uint64_t staysHeardAt = IPhysicsListener2D::kNoHearingVersion;
    // Among the pairs the next gathering visits.
    bool noted = false;
    // Stopped touching, gone from the list at the gathering under way.
    bool leaving = false;
    PhysicsId bodyA = 0;
    PhysicsId bodyB = 0;
    // The pair's colliders and bodies as it began; valid while it touches (a collider or a body that
    // goes ends its contacts first, and the pair then reports its exit by id).
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    Body2D* bodyPtrA = nullptr;
    Body2D* bodyPtrB = nullptr;
    Vector2 normal;
    Vector2 relativeVelocity;
    int pointCount = 0;
    // Fixture contacts given points this step; the first gives the normal and relative velocity.
    int solvedContacts = 0;
    std::array<ContactPoint2D, ContactReport2D::kMaxPoints> points{};
};

// A contact report gathered in a step and built when it is delivered: from its pair, which holds
// still until the next step, or from a copy taken before that step (frozen).
struct PendingReport {
    PairKey key;
    PhysicsId bodyIdA = 0;
    PhysicsId bodyIdB = 0;
    const PairState* state = nullptr;  // null for an exit (its pair is gone) and once frozen
    int frozen = -1;                   // its copy in the batch's frozen reports
    ContactKind2D kind = ContactKind2D::Enter;
    bool isTrigger = false;
    bool withPoints = false;
};

struct ReportBatch {
    std::vector<PendingReport> entries;
    std::vector<ContactReport2D> frozen;
    std::size_t next = 0;  // the first entry not handed out yet
    // The destructions counted when its pointers were last right.
    std::uint64_t destructionsSeen = 0;
    ReportBatch* outer = nullptr;  // the delivery that was running when this one began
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

    // The pair of a new fixture contact; `swapped` when Box2D's fixture A is our collider B.
    PairState* Pair(const b2Contact* contact, bool create, bool& swapped);
    // The collider that keeps a touching fixture contact's link, and the link, or null.
    static Collider2D* LinkOwner(const b2Contact* contact);
    static Collider2D::ContactLink* LinkOf(const b2Contact* contact);
    static Collider2D::ContactLink* FindLink(Collider2D& owner, const b2Contact* contact);
    static void AddLink(Collider2D& owner, const Collider2D::ContactLink& link);
    static void RemoveLink(Collider2D& owner, Collider2D::ContactLink& link);
    void ApplyEffectors();
    void CheckBreaks(float dt);
    // Scales down the velocities awake bodies carry out of a step beyond the preset's caps, when
    // those are below Box2D's own.
    void CapSpeeds(float dt);
    void GatherReports();
    // A report as its receivers see it; `out` holds no points past its count (a new report or the
    // one built last).
    void BuildReport(const ReportBatch& batch, const PendingReport& entry, ContactReport2D& out) const;
    // Copies the reports still to deliver before a step changes their pairs.
    void FreezeReports();
    void FreezeReports(ReportBatch& batch);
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
    // The same colliders by layer, each list in id order, kept on creation, destruction and layer
    // change: a query whose layers hold few colliders tests those directly instead of walking Box2D's
    // tree. Every collider is listed, built or not; the queries skip those without proxies.
    std::array<std::vector<Collider2D*>, PhysicsLayers::kCount> layerColliders;
    // Bumped by every change of those lists.
    std::uint64_t layerCollidersVersion = 0;
    void IndexCollider(Collider2D& collider);
    void UnindexCollider(const Collider2D& collider);
    // One mask's colliders as merged at a version of the lists.
    struct MaskColliders {
        std::uint32_t mask = 0;
        std::uint64_t version = ~std::uint64_t{0};
        bool few = false;
        std::vector<Collider2D*> colliders;
    };
    mutable std::array<MaskColliders, 4> maskColliders;
    mutable std::size_t nextMaskColliders = 0;
    mutable std::size_t lastMaskColliders = 0;
    // Up to this many colliders in a query's layers, testing each of them costs less than walking
    // Box2D's tree (a few hundred instructions even when the query meets nothing).
    static constexpr std::size_t kDirectQueryLimit = 24;
    // The colliders of a mask's layers in id order, or null when they are more than the limit; merged
    // for the last few masks asked and merged again after the lists change.
    const std::vector<Collider2D*>* FewCollidersOfLayers(std::uint32_t mask) const {
        // Most callers ask for the same mask step after step: the last one found is tried first.
        const MaskColliders& last = maskColliders[lastMaskColliders];
        if (last.mask == mask && last.version == layerCollidersVersion) return last.few ? &last.colliders : nullptr;
        return FindCollidersOfLayers(mask);
    }
    const std::vector<Collider2D*>* FindCollidersOfLayers(std::uint32_t mask) const;
    // The last box queries and what they found, each good until what a query sees of its layers'
    // colliders changes: one of them added, removed, moved onto or off a layer, or given or stripped
    // of fixtures, or a body with a collider on one of those layers moved (placed, or awake in a step)
    // or simulated or not. A query asked again at every step over layers where nothing moved then
    // finds what it found.
    // What a box query asks: the bits of the centre, the size and the angle, the layers and whether
    // triggers count. Plain members, so that telling two apart is a few compares made in place (an
    // array's comparison calls memcmp, at every step).
    struct BoxKey {
        std::uint32_t centreX = 0, centreY = 0, sizeX = 0, sizeY = 0, angle = 0;
        std::uint32_t mask = 0;
        bool hitTriggers = false;
        friend bool operator==(const BoxKey&, const BoxKey&) = default;
    };
    struct BoxQuery {
        bool valid = false;
        BoxKey key;
        std::vector<Collider2D*> found;
    };
    mutable std::array<BoxQuery, 2> boxQueries;
    mutable std::size_t nextBoxQuery = 0;
    // What a query sees of the colliders on these layers may have changed.
    void LayersChanged(std::uint32_t layers) {
        for (BoxQuery& query : boxQueries)
            if (query.key.mask & layers) query.valid = false;
    }
    // A body's colliders' layers are gathered again after one of them joins, leaves or changes layer.
    void BodyLayersChange(Body2D& body);
    // How many of them are surface effectors: contacts skip the tangent-speed pass when none is.
    int surfaceEffectors = 0;
    std::set<PairKey> ignored;
    // Touching pairs, and pairs that stopped touching until the next gathering, sorted by key: the
    // reports go out in this order. The list holds plain entries, so that a new pair in the middle
    // moves the rest up by one block copy. The states live in the pool and stay where they are
    // while listed; the states of forgotten pairs are kept for new ones.
    struct ListedPair {
        PairKey key;
        PairState* state;
    };
    std::vector<ListedPair> pairs;
    // The pairs that may report at the next gathering, each once (PairState::noted): those that began
    // or ended touching, or were solved as anything but an unheard stay, since the last one; and the
    // touching trigger pairs, which report while either body is awake. The others are resting
    // contacts, reported touching already: their gathering would change nothing.
    std::vector<PairState*> notedPairs;
    std::vector<PairState*> triggerPairs;
    // The noted pairs that stopped touching, in key order, while a gathering runs.
    std::vector<PairState*> leavingPairs;
    void Note(PairState& state) {
        if (state.noted) return;
        state.noted = true;
        notedPairs.push_back(&state);
    }
    std::deque<PairState> pairPool;
    std::vector<PairState*> sparePairs;
    // Bumped by every destruction, so report delivery knows when to look its pointers up again.
    std::uint64_t destructions = 0;
    std::uint64_t jointDestructions = 0;
    // The listener's hearing version as the step under way began (it holds through a step).
    std::uint64_t hearingVersion = IPhysicsListener2D::kNoHearingVersion;
    // The pairs solved in the step under way as anything but an unheard stay.
    std::size_t heardSolvedPairs = 0;
    // The trigger pairs that touch.
    std::size_t touchingTriggerPairs = 0;
    // Bumped when a body is added or removed or changes its type, its simulation or its colliders'
    // layers.
    std::uint64_t bodiesVersion = 0;
    // Bodies with a collision or trigger callback of their own: without any, a delivery skips them.
    std::size_t callbackBodies = 0;
    void CallbacksChange(bool had, bool has) {
        if (had && !has) --callbackBodies;
        if (!had && has) ++callbackBodies;
    }
    // Before such a change, while the island list still names existing bodies only.
    void BodiesChange() {
        islands.Flush();
        ++bodiesVersion;
    }
    // Gathered and not delivered yet; the deliveries running now, innermost first.
    ReportBatch gathered;
    ReportBatch* delivering = nullptr;
    std::vector<JointBreakReport2D> breaks;
    // The joints in id order for the break checks, rebuilt after a joint is added or removed.
    std::vector<Joint2D*> jointList;
    bool jointListStale = true;
    IslandSleep islands;
    // The bodies that may have moved in the last step (see MovedBodies), and those placed since it,
    // each once (Body2D::_placed), handed over with the next step's.
    std::vector<Body2D*> moved;
    std::vector<Body2D*> placed;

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
