/*
 * Wraps a Box2D body behind an interface in degrees, and keeps the state Box2D would lose:
 * explicit mass values and frozen axes. Changes of type, mass or constraints end in ReapplyMass,
 * which puts the explicit values over those computed from the fixtures. RebuildFreezeJoint, which
 * calls it too, replaces the joint that pins the body to the world's anchor. Changes that affect
 * contacts or layers are also announced to the world's internals.
 */
#include "engine/physics/Body2D.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <cmath>

namespace Engine {

// _body is still null after construction and has to be set before the methods that read it are
// called.
Body2D::Body2D(PhysicsWorld2D* world, PhysicsId id, const BodyDef2D& def)
    : _world(world), _id(id), _userObject(def.userObject), _userId(def.userId) {}

Body2D::~Body2D() = default;

BodyType2D Body2D::Type() const {
    switch (_body->GetType()) {
        case b2_staticBody: return BodyType2D::Static;
        case b2_kinematicBody: return BodyType2D::Kinematic;
        default: return BodyType2D::Dynamic;
    }
}

// The world is told before the Box2D type changes. The joint is rebuilt afterwards because just a
// dynamic body carries one, and that call also restores the explicit mass values when the body
// becomes dynamic again.
void Body2D::SetType(BodyType2D type) {
    if (type == Type()) return;
    PhysicsWorld2D::Impl& w = PhysicsWorldInternals::Of(World());
    w.BodiesChange();
    w.LayersChanged(_colliderLayers);
    _body->SetType(type == BodyType2D::Static ? b2_staticBody : type == BodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
    RebuildFreezeJoint();
}

void Body2D::SetCollisionCallback(ReportCallback callback) {
    // Taken before the assignment, so the world can compare whether the body had a receiver of
    // either kind before and after. Replacing one callback while the other is set passes true and
    // true; clearing the last one passes true and false.
    const bool had = _onCollision || _onTrigger;
    _onCollision = std::move(callback);
    PhysicsWorldInternals::Of(World()).CallbacksChange(had, _onCollision || _onTrigger);
}

void Body2D::SetTriggerCallback(ReportCallback callback) {
    const bool had = _onCollision || _onTrigger;
    _onTrigger = std::move(callback);
    PhysicsWorldInternals::Of(World()).CallbacksChange(had, _onCollision || _onTrigger);
}

Vector2 Body2D::Position() const { return FromB2(_body->GetPosition()); }
// Box2D does not wrap the angle, so a body that has made two full turns reads 720, not 0.
float Body2D::Rotation() const { return _body->GetAngle() * Mathf::Rad2Deg; }

void Body2D::SetPosition(Vector2 position) { SetTransform(position, Rotation()); }
void Body2D::SetRotation(float degrees) { SetTransform(Position(), degrees); }

void Body2D::SetTransform(Vector2 position, float degrees) {
    CheckFinite(position, "position");
    CheckFinite(degrees, "degrees");
    _body->SetTransform(ToB2(position), degrees * Mathf::Deg2Rad);
    PhysicsWorld2D::Impl& w = PhysicsWorldInternals::Of(World());
    w.LayersChanged(_colliderLayers);
    // The flag keeps the body in the placed list once, however often it is moved: two calls in a
    // row add one entry.
    if (!_placed) {
        _placed = true;
        w.placed.push_back(this);
    }
    // The freeze joint holds the old anchor point: move it along.
    if (_freezeJoint) RebuildFreezeJoint();
}

Vector2 Body2D::Velocity() const { return FromB2(_body->GetLinearVelocity()); }
void Body2D::SetVelocity(Vector2 velocity) {
    CheckFinite(velocity, "velocity");
    _body->SetLinearVelocity(ToB2(velocity));
}
float Body2D::AngularVelocity() const { return _body->GetAngularVelocity() * Mathf::Rad2Deg; }
void Body2D::SetAngularVelocity(float degreesPerSecond) {
    CheckFinite(degreesPerSecond, "degreesPerSecond");
    _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Body2D::Mass() const { return _body->GetMass(); }

void Body2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with zero and negative values; isfinite catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) throw vx::ArgumentOutOfRangeException("mass", "Mass must be positive.");
    _massSet = true;
    _mass = mass;
    ReapplyMass();
}

Vector2 Body2D::CenterOfMass() const { return FromB2(_body->GetLocalCenter()); }
Vector2 Body2D::WorldCenterOfMass() const { return FromB2(_body->GetWorldCenter()); }

void Body2D::SetCenterOfMass(Vector2 localCenter) {
    CheckFinite(localCenter, "localCenter");
    _centerSet = true;
    _center = localCenter;
    ReapplyMass();
}

// Box2D gives the inertia about the body's origin, so the share due to the centre's offset is
// taken off. With mass 2, centre (3, 0) and 20 about the origin, the result is 20 - 2 * 9 = 2.
float Body2D::Inertia() const {
    b2Vec2 c = _body->GetLocalCenter();
    return _body->GetInertia() - _body->GetMass() * b2Dot(c, c);
}

void Body2D::SetInertia(float inertia) {
    if (!(inertia >= 0.0f) || !std::isfinite(inertia))
        throw vx::ArgumentOutOfRangeException("inertia", "Inertia cannot be negative.");
    _inertiaSet = true;
    _inertia = inertia;
    ReapplyMass();
}

void Body2D::ResetMass() {
    _massSet = _centerSet = _inertiaSet = false;
    ReapplyMass();
}

void Body2D::ReapplyMass() {
    // Values set on a static or kinematic body are just remembered, and take effect once it turns
    // dynamic.
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures; otherwise the automatic values read below would be the
    // overrides of an earlier call, and scaling would pile up.
    _body->ResetMassData();
    if (!_massSet && !_centerSet && !_inertiaSet) return;
    b2MassData data;
    _body->GetMassData(&data);
    float autoMass = data.mass;
    float autoInertia = data.I - autoMass * b2Dot(data.center, data.center); // about the centre
    float mass = _massSet ? _mass : autoMass;
    b2Vec2 center = _centerSet ? ToB2(_center) : data.center;
    // Scales by the mass ratio, and the test avoids dividing by zero. An automatic mass of 2 with
    // inertia 4 and a set mass of 6 gives 4 * 3 = 12.
    float inertia = _inertiaSet ? _inertia : (autoMass > 0.0f ? autoInertia * (mass / autoMass) : autoInertia);
    data.mass = mass;
    data.center = center;
    // SetMassData expects the inertia about the origin, so the offset goes back in: inertia 12,
    // mass 6 and centre (1, 0) give 18.
    data.I = inertia + mass * b2Dot(center, center);
    _body->SetMassData(&data);
}

float Body2D::GravityScale() const { return _body->GetGravityScale(); }
void Body2D::SetGravityScale(float scale) {
    CheckFinite(scale, "scale");
    _body->SetGravityScale(scale);
}
float Body2D::Drag() const { return _body->GetLinearDamping(); }
void Body2D::SetDrag(float drag) {
    CheckFinite(drag, "drag");
    _body->SetLinearDamping(drag);
}
float Body2D::AngularDrag() const { return _body->GetAngularDamping(); }
void Body2D::SetAngularDrag(float drag) {
    CheckFinite(drag, "drag");
    _body->SetAngularDamping(drag);
}
bool Body2D::IsContinuous() const { return _body->IsBullet(); }
void Body2D::SetContinuous(bool continuous) { _body->SetBullet(continuous); }
bool Body2D::IsSimulated() const { return _body->IsEnabled(); }
void Body2D::SetSimulated(bool simulated) {
    // Setting the same state again must not announce a change to the world.
    if (simulated == _body->IsEnabled()) return;
    PhysicsWorld2D::Impl& w = PhysicsWorldInternals::Of(World());
    w.BodiesChange();
    w.LayersChanged(_colliderLayers);
    _body->SetEnabled(simulated);
}

void Body2D::SetConstraints(BodyConstraints2D constraints) {
    _constraints = constraints;
    RebuildFreezeJoint();
}

void Body2D::RebuildFreezeJoint() {
    b2World* world = _body->GetWorld();
    // The old joint goes before any early return, so a body that is no longer dynamic or frozen
    // keeps none.
    if (_freezeJoint) {
        world->DestroyJoint(_freezeJoint);
        _freezeJoint = nullptr;
    }
    _body->SetFixedRotation(HasFlag(_constraints, BodyConstraints2D::FreezeRotation));
    // Changing the fixed rotation makes Box2D recompute the mass. The explicit values, the centre
    // above all, must be back before the joint is anchored at that centre.
    ReapplyMass();
    if (_body->GetType() != b2_dynamicBody) return;
    bool freezeX = HasFlag(_constraints, BodyConstraints2D::FreezePositionX);
    bool freezeY = HasFlag(_constraints, BodyConstraints2D::FreezePositionY);
    if (!freezeX && !freezeY) return;
    b2Body* anchor = PhysicsWorldInternals::Of(*_world).anchor;
    b2Vec2 center = _body->GetWorldCenter();
    if (freezeX && freezeY) {
        b2RevoluteJointDef jd;
        jd.bodyA = anchor;
        jd.bodyB = _body;
        // A world point used as a local one, which holds while the anchor body sits unrotated at
        // the origin.
        jd.localAnchorA = center;
        jd.localAnchorB = _body->GetLocalCenter();
        _freezeJoint = world->CreateJoint(&jd);
    } else {
        // A free wheel joint keeps the centre on one line and leaves rotation alone.
        b2WheelJointDef jd;
        jd.bodyA = anchor;
        jd.bodyB = _body;
        jd.localAnchorA = center;
        jd.localAnchorB = _body->GetLocalCenter();
        // The axis is the direction left free: freezing x gives (0, 1), so the centre can move
        // along y alone.
        jd.localAxisA = freezeX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
        _freezeJoint = world->CreateJoint(&jd);
    }
}

void Body2D::AddForce(Vector2 force, ForceMode2D mode) {
    CheckFinite(force, "force");
    if (mode == ForceMode2D::Force) _body->ApplyForceToCenter(ToB2(force), true);
    else _body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

// Away from the centre of mass the force also turns the body: (0, 10) applied 2 units to its right
// gives a torque of 20.
void Body2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    CheckFinite(force, "force");
    CheckFinite(worldPoint, "worldPoint");
    if (mode == ForceMode2D::Force) _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Body2D::AddTorque(float torque, ForceMode2D mode) {
    CheckFinite(torque, "torque");
    if (mode == ForceMode2D::Force) _body->ApplyTorque(torque, true);
    else _body->ApplyAngularImpulse(torque, true);
}

bool Body2D::IsAwake() const { return _body->IsAwake(); }
void Body2D::WakeUp() { _body->SetAwake(true); }
void Body2D::Sleep() { _body->SetAwake(false); }

Vector2 Body2D::GetPoint(Vector2 worldPoint) const { return FromB2(_body->GetLocalPoint(ToB2(worldPoint))); }
Vector2 Body2D::GetRelativePoint(Vector2 localPoint) const { return FromB2(_body->GetWorldPoint(ToB2(localPoint))); }
Vector2 Body2D::GetPointVelocity(Vector2 worldPoint) const {
    return FromB2(_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

} // namespace Engine
