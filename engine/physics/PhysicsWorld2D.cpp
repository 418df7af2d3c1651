#include "engine/physics/PhysicsWorld2DImpl.h"

#include "base/Exception.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

PairKey KeyOf(PhysicsId x, PhysicsId y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

} // namespace

PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& owner_, const WorldDef2D& def_)
    : owner(owner_), world(ToB2(def_.gravity)), def(def_) {
    world.SetContactFilter(this);
    UseLayerWork(def.layerWork);
    b2BodyDef bd;
    bd.type = b2_staticBody;
    anchor = world.CreateBody(&bd);
}

PhysicsWorld2D::Impl::~Impl() {
    world.SetContactListener(nullptr);
    // Destroy our objects first: their destructors never call into Box2D, which frees its own parts.
    effectors.clear();
    joints.clear();
    colliders.clear();
    bodies.clear();
}

void PhysicsWorld2D::Impl::UseLayerWork(bool on) {
    def.layerWork = on;
    world.SetContactListener(on ? static_cast<b2ContactListener*>(this) : nullptr);
    world.SetAllowSleeping(!on);
}

bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return true;
    if (!def.layers.ShouldCollide(a->_layer, b->_layer)) return false;
    return !ignored.contains(KeyOf(a->_id, b->_id));
}

PairState* PhysicsWorld2D::Impl::Pair(const b2Contact* contact, bool create, bool& swapped) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return nullptr;
    swapped = a->_id > b->_id;
    auto cached = pairOfContact.find(contact);
    if (cached != pairOfContact.end()) return cached->second;
    PairKey key = KeyOf(a->_id, b->_id);
    auto it = pairs.find(key);
    if (it != pairs.end()) return &it->second;
    if (!create) return nullptr;
    PairState& state = pairs[key];
    state.bodyA = (swapped ? b : a)->_body->_id;
    state.bodyB = (swapped ? a : b)->_body->_id;
    return &state;
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    bool swapped = false;
    PairState* state = Pair(contact, true, swapped);
    if (!state) return;
    if (state->touching == 0) state->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ++state->touching;
    pairOfContact[contact] = state;
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    bool swapped = false;
    PairState* state = Pair(contact, false, swapped);
    if (state && state->touching > 0) --state->touching;
    pairOfContact.erase(contact);
}

void PhysicsWorld2D::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    bool swapped = false;
    PairState* state = Pair(contact, true, swapped);
    if (!state) return;
    if (!state->solved) {
        state->solved = true;
        state->pointCount = 0;
        state->slots.clear();
    }
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    PairState::Slot* slot = nullptr;
    for (auto& s : state->slots)
        if (s.contact == contact) slot = &s;
    if (!slot) {
        // Continuous sub-steps call this again for the same contact: then only the points move.
        int room = ContactReport2D::kMaxPoints - state->pointCount;
        state->slots.push_back({contact, state->pointCount, std::min(manifold->pointCount, room)});
        slot = &state->slots.back();
        state->pointCount += slot->count;
        for (int i = 0; i < slot->count; ++i) state->points[slot->first + i] = ContactPoint2D{};
    }
    for (int i = 0; i < slot->count; ++i) {
        state->points[slot->first + i].point = FromB2(wm.points[i]);
        state->points[slot->first + i].separation = wm.separations[i];
    }
    if (state->slots.size() == 1) {
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        if (swapped) std::swap(bodyA, bodyB);
        state->normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        b2Vec2 p = manifold->pointCount > 0 ? wm.points[0] : bodyB->GetWorldCenter();
        state->relativeVelocity =
            FromB2(bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p));
    }
    // A surface effector drives the tangential speed of its contacts. Box2D's tangent is
    // cross(normal, 1) with the normal from its fixture A to B, and the speed is B's relative to A.
    for (int side = 0; side < 2; ++side) {
        b2Fixture* own = side == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* other = side == 0 ? contact->GetFixtureB() : contact->GetFixtureA();
        const Collider2D* collider = ColliderOf(own);
        const Collider2D* otherCollider = ColliderOf(other);
        const Effector2D* effector = collider->_effector;
        if (!effector || effector->_kind != EffectorKind2D::Surface) continue;
        if (!((effector->_mask >> otherCollider->_layer) & 1u)) continue;
        b2Vec2 axis = own->GetBody()->GetTransform().q.GetXAxis();
        b2Vec2 tangent(wm.normal.y, -wm.normal.x);
        float speed = effector->_surface.speed * b2Dot(axis, tangent);
        contact->SetTangentSpeed(side == 0 ? speed : -speed);
    }
}

void PhysicsWorld2D::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    bool swapped = false;
    PairState* state = Pair(contact, false, swapped);
    if (!state) return;
    for (const auto& slot : state->slots) {
        if (slot.contact != contact) continue;
        for (int i = 0; i < slot.count && i < impulse->count; ++i) {
            state->points[slot.first + i].normalImpulse += impulse->normalImpulses[i];
            state->points[slot.first + i].tangentImpulse += impulse->tangentImpulses[i];
        }
    }
}

void PhysicsWorld2D::Impl::ApplyEffectors() {
    b2Vec2 gravity = world.GetGravity();
    for (const auto& [id, effector] : effectors) {
        if (effector->_kind == EffectorKind2D::Surface) continue;
        const Collider2D* own = effector->_collider;
        if (own->_fixtures.empty()) continue;
        for (const auto& [key, state] : pairs) {
            if (!state.trigger || state.touching == 0) continue;
            PhysicsId otherId = key.a == own->_id ? key.b : key.b == own->_id ? key.a : 0;
            if (otherId == 0) continue;
            auto it = colliders.find(otherId);
            if (it == colliders.end()) continue;
            Collider2D& other = *it->second;
            if (other._isTrigger || other._body == own->_body || !((effector->_mask >> other._layer) & 1u)) continue;
            if (other._body->_body->GetType() != b2_dynamicBody) continue;
            effector->Apply(other, FromB2(gravity));
        }
    }
}

void PhysicsWorld2D::Impl::CheckBreaks(float dt) {
    float invDt = 1.0f / dt;
    std::vector<Joint2D*> broken;
    for (const auto& [id, joint] : joints) {
        if (std::isinf(joint->_breakForce) && std::isinf(joint->_breakTorque)) continue;
        float force = joint->_joint->GetReactionForce(invDt).Length();
        float torque = std::fabs(joint->_joint->GetReactionTorque(invDt));
        if (force > joint->_breakForce || torque > joint->_breakTorque) {
            JointBreakReport2D report;
            report.jointId = id;
            report.bodyIdA = joint->_bodyA->_id;
            report.bodyIdB = joint->_bodyB ? joint->_bodyB->_id : 0;
            report.force = force;
            report.torque = torque;
            report.userId = joint->_userId;
            report.userObject = joint->_userObject;
            breaks.push_back(report);
            broken.push_back(joint.get());
        }
    }
    // Box2D wakes both bodies of a destroyed joint, and with them their islands.
    for (Joint2D* joint : broken) DestroyJointNow(joint);
}

void PhysicsWorld2D::Impl::GatherReports() {
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& s = it->second;
        bool now = s.touching > 0;
        bool emit = false;
        ContactKind2D kind = ContactKind2D::Stay;
        if (now && !s.reported) {
            kind = ContactKind2D::Enter;
            emit = true;
        } else if (!now && s.reported) {
            kind = ContactKind2D::Exit;
            emit = true;
        } else if (now) {
            // Resting pairs whose bodies sleep report nothing until woken.
            if (s.trigger) {
                auto a = bodies.find(s.bodyA), b = bodies.find(s.bodyB);
                emit = (a != bodies.end() && a->second->_body->IsAwake()) ||
                       (b != bodies.end() && b->second->_body->IsAwake());
            } else {
                emit = s.solved;
            }
        }
        if (emit) {
            ContactReport2D r;
            r.kind = kind;
            r.isTrigger = s.trigger;
            r.colliderIdA = it->first.a;
            r.colliderIdB = it->first.b;
            r.bodyIdA = s.bodyA;
            r.bodyIdB = s.bodyB;
            if (!s.trigger && s.solved && kind != ContactKind2D::Exit) {
                r.normal = s.normal;
                r.relativeVelocity = s.relativeVelocity;
                r.pointCount = s.pointCount;
                r.points = s.points;
            }
            reports.push_back(r);
        }
        s.reported = now;
        s.solved = false;
        if (!now) it = pairs.erase(it);
        else ++it;
    }
}

void PhysicsWorld2D::Impl::ForgetCollider(PhysicsId id) {
    std::erase_if(ignored, [id](const PairKey& key) { return key.a == id || key.b == id; });
    colliders.erase(id);
}

void PhysicsWorld2D::Impl::DestroyJointNow(Joint2D* joint) {
    ++destructions;
    if (joint->_joint) world.DestroyJoint(joint->_joint);
    joint->_joint = nullptr;
    joints.erase(joint->_id);
}

PhysicsWorld2D::PhysicsWorld2D(const WorldDef2D& def) : _impl(std::make_unique<Impl>(*this, def)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::Simulate(float dt) {
    Impl& w = *_impl;
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (w.world.IsLocked()) throw vx::InvalidOperationException("The physics world is already stepping.");
    w.lastDt = dt;
    if (w.def.layerWork) w.ApplyEffectors();
    w.world.Step(dt, w.def.preset.velocityIterations, w.def.preset.positionIterations);
    ++w.steps;
    if (!w.def.layerWork) return;
    w.CheckBreaks(dt);
    w.GatherReports();
    w.islands.Update(w.bodies, dt, w.def.preset);
}

void PhysicsWorld2D::DeliverReports() {
    Impl& w = *_impl;
    // Taken out first: receivers may step the world again. Handed back afterwards, so the buffers
    // keep their capacity and a step allocates nothing for its reports.
    std::vector<JointBreakReport2D> breaks;
    std::vector<ContactReport2D> reports;
    breaks.swap(w.breaks);
    reports.swap(w.reports);
    for (const auto& report : breaks)
        if (w.listener) w.listener->OnJointBreak(report);
    for (ContactReport2D& report : reports) {
        // Looked up again whenever a receiver destroyed something since.
        std::uint64_t seen = ~w.destructions;
        auto resolve = [&] {
            if (seen == w.destructions) return;
            seen = w.destructions;
            report.colliderA = FindCollider(report.colliderIdA);
            report.colliderB = FindCollider(report.colliderIdB);
            report.bodyA = FindBody(report.bodyIdA);
            report.bodyB = FindBody(report.bodyIdB);
        };
        resolve();
        if (w.listener) {
            if (report.isTrigger) w.listener->OnTrigger(report);
            else w.listener->OnCollision(report);
        }
        for (int side = 0; side < 2; ++side) {
            resolve();
            Body2D* body = side == 0 ? report.bodyA : report.bodyB;
            if (!body) continue;
            Body2D::ReportCallback callback = report.isTrigger ? body->_onTrigger : body->_onCollision;
            if (callback) callback(report);
        }
    }
    breaks.clear();
    reports.clear();
    if (w.breaks.empty()) w.breaks.swap(breaks);
    if (w.reports.empty()) w.reports.swap(reports);
}

std::uint64_t PhysicsWorld2D::StepCount() const { return _impl->steps; }

Vector2 PhysicsWorld2D::Gravity() const { return FromB2(_impl->world.GetGravity()); }

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    CheckFinite(gravity, "gravity");
    _impl->world.SetGravity(ToB2(gravity));
}

const SolverPreset2D& PhysicsWorld2D::Preset() const { return _impl->def.preset; }

void PhysicsWorld2D::SetPreset(const SolverPreset2D& preset) {
    if (preset.velocityIterations < 1 || preset.positionIterations < 0)
        throw vx::ArgumentOutOfRangeException("preset", "Iteration counts must be positive.");
    Impl& w = *_impl;
    const bool thresholdChanged = w.def.preset.restitutionThreshold != preset.restitutionThreshold;
    w.def.preset = preset;
    // Only a new restitution threshold has to reach the fixtures and contacts; the sleep tolerances
    // change often during a long shot and are read by the island sleep alone.
    if (!thresholdChanged) return;
    for (const auto& [id, collider] : w.colliders)
        for (b2Fixture* f : collider->_fixtures) f->SetRestitutionThreshold(preset.restitutionThreshold);
    for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) c->ResetRestitutionThreshold();
}

bool PhysicsWorld2D::QueriesHitTriggers() const { return _impl->def.queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { _impl->def.queriesHitTriggers = hit; }

void PhysicsWorld2D::SetListener(IPhysicsListener2D* listener) { _impl->listener = listener; }

Body2D* PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
    CheckFinite(def.position, "position");
    CheckFinite(def.rotation, "rotation");
    Impl& w = *_impl;
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Bodies cannot be created during a step.");
    PhysicsId id = w.NextId();
    std::unique_ptr<Body2D> body(new Body2D(this, id, def));
    b2BodyDef bd;
    bd.type = def.type == BodyType2D::Static ? b2_staticBody
              : def.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                  : b2_dynamicBody;
    bd.position = ToB2(def.position);
    bd.angle = def.rotation * Mathf::Deg2Rad;
    bd.linearVelocity = ToB2(def.velocity);
    bd.angularVelocity = def.angularVelocity * Mathf::Deg2Rad;
    bd.linearDamping = def.drag;
    bd.angularDamping = def.angularDrag;
    bd.gravityScale = def.gravityScale;
    bd.bullet = def.continuous;
    bd.enabled = def.simulated;
    bd.awake = def.awake;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->_body = w.world.CreateBody(&bd);
    body->_wasAwake = def.awake;
    Body2D* raw = body.get();
    w.bodies.emplace(id, std::move(body));
    raw->SetConstraints(def.constraints);
    return raw;
}

void PhysicsWorld2D::DestroyBody(Body2D* body) {
    Impl& w = *_impl;
    if (!body || FindBody(body->_id) != body) throw vx::ArgumentException("The body does not belong to this world.", "body");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Bodies cannot be destroyed during a step.");
    ++w.destructions;
    std::vector<Joint2D*> attached;
    for (const auto& [id, joint] : w.joints)
        if (joint->_bodyA == body || joint->_bodyB == body) attached.push_back(joint.get());
    for (Joint2D* joint : attached) w.DestroyJointNow(joint);
    if (body->_freezeJoint) w.world.DestroyJoint(body->_freezeJoint);
    body->_freezeJoint = nullptr;
    // Box2D ends the contacts (reporting exits) while our colliders still exist.
    w.world.DestroyBody(body->_body);
    body->_body = nullptr;
    for (Collider2D* collider : body->_colliders) {
        collider->_fixtures.clear();
        if (collider->_effector) w.effectors.erase(collider->_effector->_id);
        w.ForgetCollider(collider->_id);
    }
    w.bodies.erase(body->_id);
}

namespace {

void CheckColliderDef(PhysicsWorld2D& world, PhysicsWorld2D::Impl& w, Body2D* body, const ColliderDef2D& def) {
    if (!body || world.FindBody(body->Id()) != body)
        throw vx::ArgumentException("The body does not belong to this world.", "body");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Colliders cannot be created during a step.");
    if (def.layer < 0 || def.layer >= PhysicsLayers::kCount)
        throw vx::ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    if (!(def.density >= 0.0f)) throw vx::ArgumentOutOfRangeException("density", "Density cannot be negative.");
    CheckFinite(def.offset, "offset");
}

} // namespace

template <class C, class Def>
C* PhysicsWorld2D::AddCollider(Body2D* body, const Def& def) {
    // The constructor checks (and may refuse) the shape before an id is taken.
    std::unique_ptr<Collider2D> owned(new C(body, 0, def));
    auto* c = static_cast<C*>(owned.get());
    c->_id = _impl->NextId();
    _impl->colliders.emplace(c->_id, std::move(owned));
    body->_colliders.push_back(c);
    c->CreateFixtures();
    return c;
}

BoxCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const BoxColliderDef2D& def) {
    CheckColliderDef(*this, *_impl, body, def);
    if (!(def.size.x > 0.0f && def.size.y > 0.0f)) throw vx::ArgumentOutOfRangeException("size", "A box needs a positive size.");
    return AddCollider<BoxCollider2D>(body, def);
}

CircleCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const CircleColliderDef2D& def) {
    CheckColliderDef(*this, *_impl, body, def);
    if (!(def.radius > 0.0f)) throw vx::ArgumentOutOfRangeException("radius", "A circle needs a positive radius.");
    return AddCollider<CircleCollider2D>(body, def);
}

EdgeCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const EdgeColliderDef2D& def) {
    CheckColliderDef(*this, *_impl, body, def);
    return AddCollider<EdgeCollider2D>(body, def);
}

PolygonCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const PolygonColliderDef2D& def) {
    CheckColliderDef(*this, *_impl, body, def);
    return AddCollider<PolygonCollider2D>(body, def);
}

void PhysicsWorld2D::DestroyCollider(Collider2D* collider) {
    Impl& w = *_impl;
    if (!collider || FindCollider(collider->_id) != collider)
        throw vx::ArgumentException("The collider does not belong to this world.", "collider");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Colliders cannot be destroyed during a step.");
    ++w.destructions;
    if (collider->_effector) DestroyEffector(collider->_effector);
    collider->DestroyFixtures();
    auto& list = collider->_body->_colliders;
    std::erase(list, collider);
    w.ForgetCollider(collider->_id);
}

namespace {

b2Body* JointBody(PhysicsWorld2D& world, PhysicsWorld2D::Impl& w, Body2D* body, bool optional) {
    if (!body) {
        if (optional) return w.anchor;
        throw vx::ArgumentNullException("bodyA");
    }
    if (world.FindBody(body->Id()) != body) throw vx::ArgumentException("The body does not belong to this world.", "body");
    return PhysicsWorldInternals::B2(*body);
}

template <class B2Def>
void FillJointDef(PhysicsWorld2D& world, PhysicsWorld2D::Impl& w, const JointDef2D& def, B2Def& jd) {
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Joints cannot be created during a step.");
    jd.bodyA = JointBody(world, w, def.bodyA, false);
    jd.bodyB = JointBody(world, w, def.bodyB, true);
    if (jd.bodyA == jd.bodyB) throw vx::ArgumentException("A joint needs two different bodies.", "bodyB");
    if (!(def.breakForce >= 0.0f) || !(def.breakTorque >= 0.0f))
        throw vx::ArgumentOutOfRangeException("breakForce", "Break limits cannot be negative.");
    jd.collideConnected = def.collideConnected;
    jd.localAnchorA = ToB2(def.localAnchorA);
    jd.localAnchorB = ToB2(def.localAnchorB);
}

} // namespace

FixedJoint2D* PhysicsWorld2D::CreateJoint(const FixedJointDef2D& def) {
    Impl& w = *_impl;
    b2WeldJointDef jd;
    FillJointDef(*this, w, def, jd);
    jd.referenceAngle = jd.bodyB->GetAngle() - jd.bodyA->GetAngle();
    if (def.frequency > 0.0f) b2AngularStiffness(jd.stiffness, jd.damping, def.frequency, def.dampingRatio, jd.bodyA, jd.bodyB);
    PhysicsId id = w.NextId();
    auto* joint = new FixedJoint2D(this, id, def);
    w.joints.emplace(id, std::unique_ptr<Joint2D>(joint));
    jd.userData.pointer = reinterpret_cast<uintptr_t>(joint);
    joint->_joint = w.world.CreateJoint(&jd);
    return joint;
}

HingeJoint2D* PhysicsWorld2D::CreateJoint(const HingeJointDef2D& def) {
    Impl& w = *_impl;
    b2RevoluteJointDef jd;
    FillJointDef(*this, w, def, jd);
    jd.referenceAngle = jd.bodyB->GetAngle() - jd.bodyA->GetAngle();
    jd.enableLimit = def.useLimits;
    jd.lowerAngle = std::min(def.lowerAngle, def.upperAngle) * Mathf::Deg2Rad;
    jd.upperAngle = std::max(def.lowerAngle, def.upperAngle) * Mathf::Deg2Rad;
    jd.enableMotor = def.useMotor;
    jd.motorSpeed = def.motorSpeed * Mathf::Deg2Rad;
    jd.maxMotorTorque = def.maxMotorTorque;
    PhysicsId id = w.NextId();
    auto* joint = new HingeJoint2D(this, id, def);
    w.joints.emplace(id, std::unique_ptr<Joint2D>(joint));
    jd.userData.pointer = reinterpret_cast<uintptr_t>(joint);
    joint->_joint = w.world.CreateJoint(&jd);
    return joint;
}

DistanceJoint2D* PhysicsWorld2D::CreateJoint(const DistanceJointDef2D& def) {
    Impl& w = *_impl;
    b2DistanceJointDef jd;
    FillJointDef(*this, w, def, jd);
    float length = def.distance;
    if (length < 0.0f)
        length = b2Distance(jd.bodyA->GetWorldPoint(jd.localAnchorA), jd.bodyB->GetWorldPoint(jd.localAnchorB));
    jd.length = length;
    jd.minLength = length;
    jd.maxLength = length;
    PhysicsId id = w.NextId();
    auto* joint = new DistanceJoint2D(this, id, def);
    w.joints.emplace(id, std::unique_ptr<Joint2D>(joint));
    jd.userData.pointer = reinterpret_cast<uintptr_t>(joint);
    joint->_joint = w.world.CreateJoint(&jd);
    joint->ApplySpring();
    return joint;
}

void PhysicsWorld2D::DestroyJoint(Joint2D* joint) {
    Impl& w = *_impl;
    if (!joint || FindJoint(joint->_id) != joint) throw vx::ArgumentException("The joint does not belong to this world.", "joint");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Joints cannot be destroyed during a step.");
    w.DestroyJointNow(joint);
}

Effector2D* PhysicsWorld2D::AddEffector(Collider2D* collider, EffectorKind2D kind, std::uint32_t mask) {
    if (!collider || FindCollider(collider->Id()) != collider)
        throw vx::ArgumentException("The collider does not belong to this world.", "collider");
    if (collider->Effector()) throw vx::InvalidOperationException("The collider already has an effector.");
    if (kind != EffectorKind2D::Surface && !collider->IsTrigger())
        throw vx::ArgumentException("This effector needs a trigger collider.", "collider");
    PhysicsId id = _impl->NextId();
    auto* e = new Effector2D(id, kind, collider, mask);
    _impl->effectors.emplace(id, std::unique_ptr<Effector2D>(e));
    collider->_effector = e;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const AreaEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Area, def.colliderMask);
    e->_area = def;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const BuoyancyEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Buoyancy, def.colliderMask);
    e->_buoyancy = def;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const SurfaceEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Surface, def.colliderMask);
    e->_surface = def;
    return e;
}

void PhysicsWorld2D::DestroyEffector(Effector2D* effector) {
    Impl& w = *_impl;
    auto it = effector ? w.effectors.find(effector->_id) : w.effectors.end();
    if (it == w.effectors.end() || it->second.get() != effector)
        throw vx::ArgumentException("The effector does not belong to this world.", "effector");
    effector->_collider->_effector = nullptr;
    w.effectors.erase(it);
}

Body2D* PhysicsWorld2D::FindBody(PhysicsId id) const {
    auto it = _impl->bodies.find(id);
    return it == _impl->bodies.end() ? nullptr : it->second.get();
}

Collider2D* PhysicsWorld2D::FindCollider(PhysicsId id) const {
    auto it = _impl->colliders.find(id);
    return it == _impl->colliders.end() ? nullptr : it->second.get();
}

Joint2D* PhysicsWorld2D::FindJoint(PhysicsId id) const {
    auto it = _impl->joints.find(id);
    return it == _impl->joints.end() ? nullptr : it->second.get();
}

std::vector<Body2D*> PhysicsWorld2D::Bodies() const {
    std::vector<Body2D*> out;
    for (const auto& [id, body] : _impl->bodies) out.push_back(body.get());
    return out;
}

std::vector<Joint2D*> PhysicsWorld2D::Joints() const {
    std::vector<Joint2D*> out;
    for (const auto& [id, joint] : _impl->joints) out.push_back(joint.get());
    return out;
}

const PhysicsLayers& PhysicsWorld2D::Layers() const { return _impl->def.layers; }

void PhysicsWorld2D::SetLayers(const PhysicsLayers& layers) {
    _impl->def.layers = layers;
    for (const auto& [id, collider] : _impl->colliders) collider->Refilter();
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _impl->def.layers.IgnoreLayerCollision(layerA, layerB, ignore);
    for (const auto& [id, collider] : _impl->colliders)
        if (collider->_layer == layerA || collider->_layer == layerB) collider->Refilter();
}

void PhysicsWorld2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || FindCollider(a->_id) != a) throw vx::ArgumentException("The collider does not belong to this world.", "a");
    if (!b || FindCollider(b->_id) != b) throw vx::ArgumentException("The collider does not belong to this world.", "b");
    PairKey key = KeyOf(a->_id, b->_id);
    if (ignore) _impl->ignored.insert(key);
    else _impl->ignored.erase(key);
    a->Refilter();
    b->Refilter();
}

bool PhysicsWorld2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && _impl->ignored.contains(KeyOf(a->_id, b->_id));
}

bool PhysicsWorld2D::AreAllBodiesAsleep() const {
    for (const auto& [id, body] : _impl->bodies) {
        const b2Body* b = body->_body;
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake()) return false;
    }
    return true;
}

} // namespace Engine
