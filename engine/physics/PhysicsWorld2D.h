#pragma once
// One 2D physics scene (a battle, the fortress designer) over Box2D 2.4.1: owns the bodies,
// colliders, joints and effectors, steps them at a fixed rate and reports what happened afterwards.
//
// Determinism: bodies, fixtures and joints reach Box2D in creation order, every container the layer
// walks is ordered by creation id, and reports and query results are sorted by id; two worlds built
// by the same calls give bit-identical results whatever the memory layout.
// A body moves and turns at most as far in a step as the preset allows, and never further than the
// caps Box2D was built with (BuiltMaxTranslationPerStep, BuiltMaxRotationPerStep).
// Box2D's own sleeping is off; the layer sleeps whole islands (bodies joined by touching contacts
// and joints) with the preset's tolerances, see SolverPreset2D.
//
// To run in the frame loop, register it: Engine::Loop::AddFixedStepSimulation(&world).

#include "engine/core/IFixedStepSimulation.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/colliders/BoxCollider2D.h"
#include "engine/physics/colliders/CircleCollider2D.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/joints/DistanceJoint2D.h"
#include "engine/physics/colliders/EdgeCollider2D.h"
#include "engine/physics/effectors/Effector2D.h"
#include "engine/physics/joints/FixedJoint2D.h"
#include "engine/physics/joints/HingeJoint2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/colliders/PolygonCollider2D.h"
#include "engine/physics/SolverPreset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

struct WorldDef2D {
    Vector2 gravity{0.0f, -9.81f};
    SolverPreset2D preset;
    PhysicsLayers layers;
    // Off: no reports, no trigger tracking, no effectors, no break checks, and Box2D's own sleeping
    // instead of the layer's islands: close to bare Box2D, for measuring the layer's cost.
    bool layerWork = true;
    bool queriesHitTriggers = true;
};

class PhysicsWorld2D final : public IFixedStepSimulation {
public:
    explicit PhysicsWorld2D(const WorldDef2D& def = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // One fixed step: effectors, the Box2D step, break checks, island sleep; reports are gathered.
    void Simulate(float dt) override;
    // Hands the gathered reports to the listener and the bodies' callbacks, then forgets them.
    void DeliverReports() override;
    void Step(float dt) {
        Simulate(dt);
        DeliverReports();
    }
    std::uint64_t StepCount() const;
    // The bodies that may have moved in the last step: those awake during it (an island laid to sleep
    // at its end included) and those moved by SetTransform, SetPosition or SetRotation since the step
    // before. No other body's pose changed. In no fixed order, a body perhaps twice; good until the
    // next step (a destroyed body leaves it).
    const std::vector<Body2D*>& MovedBodies() const;
    // How many joints were destroyed so far, by DestroyJoint, with a body or broken in a step: whoever
    // keeps joint ids need only look them up again after this changed.
    std::uint64_t JointDestructions() const;

    // Measuring only (the benchmarks): while on, every world's Box2D step is timed by the monotonic
    // clock, and the sum and the count of timed steps since it was switched on are kept. Each timed
    // step adds the cost of reading that clock once to the sum and once to the time around it (see
    // ClockReadSeconds).
    // Off by default, when a step costs one test of the flag.
    static void SetStepTiming(bool on);
    static std::uint64_t TimedSteps();
    static double TimeInBox2DStepSeconds();
    // What one read of the step timing's clock costs, measured now.
    static double ClockReadSeconds();

    // Box2D's own caps on a body's motion in one step, fixed when it was built (cmake/Box2D.cmake):
    // units and degrees.
    static float BuiltMaxTranslationPerStep();
    static float BuiltMaxRotationPerStep();

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    const SolverPreset2D& Preset() const;
    void SetPreset(const SolverPreset2D& preset);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    void SetListener(IPhysicsListener2D* listener);

    Body2D* CreateBody(const BodyDef2D& def);
    // Destroys its colliders, effectors and joints with it.
    void DestroyBody(Body2D* body);
    BoxCollider2D* CreateCollider(Body2D* body, const BoxColliderDef2D& def);
    CircleCollider2D* CreateCollider(Body2D* body, const CircleColliderDef2D& def);
    EdgeCollider2D* CreateCollider(Body2D* body, const EdgeColliderDef2D& def);
    PolygonCollider2D* CreateCollider(Body2D* body, const PolygonColliderDef2D& def);
    void DestroyCollider(Collider2D* collider);
    FixedJoint2D* CreateJoint(const FixedJointDef2D& def);
    HingeJoint2D* CreateJoint(const HingeJointDef2D& def);
    DistanceJoint2D* CreateJoint(const DistanceJointDef2D& def);
    void DestroyJoint(Joint2D* joint);
    // Area and buoyancy effectors need a trigger collider; one effector per collider.
    Effector2D* CreateEffector(Collider2D* collider, const AreaEffectorDef2D& def);
    Effector2D* CreateEffector(Collider2D* collider, const BuoyancyEffectorDef2D& def);
    Effector2D* CreateEffector(Collider2D* collider, const SurfaceEffectorDef2D& def);
    void DestroyEffector(Effector2D* effector);

    // Lookups by id (null when gone) and everything in creation order.
    Body2D* FindBody(PhysicsId id) const;
    Collider2D* FindCollider(PhysicsId id) const;
    Joint2D* FindJoint(PhysicsId id) const;
    std::vector<Body2D*> Bodies() const;
    std::vector<Joint2D*> Joints() const;

    const PhysicsLayers& Layers() const;
    void SetLayers(const PhysicsLayers& layers);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

    // True when no dynamic, simulated body is awake.
    bool AreAllBodiesAsleep() const;

    // Queries; see PhysicsQueries.h for the order of the results. Disabled colliders and bodies that
    // are not simulated are never found.
    std::vector<Collider2D*> OverlapBox(Vector2 center, Vector2 size, float angle,
                                        std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    std::vector<Collider2D*> OverlapPoint(Vector2 point, std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // The collider with the smallest id containing the point.
    Collider2D* ColliderAtPoint(Vector2 point, std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // A ray from origin along direction for distance; a zero direction or distance is a point query.
    // Colliders that contain the origin are not hit (except by a point query).
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                        std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    ColliderDistance2D Distance(const Collider2D* a, const Collider2D* b) const;

    // Opaque inside, defined by the layer's own sources.
    struct Impl;

private:
    friend class Body2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class Effector2D;
    friend class DistanceJoint2D;
    friend class FixedJoint2D;
    friend class HingeJoint2D;
    friend struct PhysicsWorldInternals;

    // Registers a collider of kind C built from a checked def, then builds its fixtures.
    template <class C, class Def>
    C* AddCollider(Body2D* body, const Def& def);
    // Registers a joint of kind J for a filled Box2D definition and creates it in Box2D.
    template <class J, class Def, class B2Def>
    J* AddJoint(const Def& def, B2Def& jointDef);
    // Checks the target collider and registers an effector of the kind on it.
    Effector2D* AddEffector(Collider2D* collider, EffectorKind2D kind, std::uint32_t mask);

    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
