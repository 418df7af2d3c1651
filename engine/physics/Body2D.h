#pragma once
// A rigid body of a PhysicsWorld2D. The world creates it from a BodyDef2D and owns it; the pointer
// stays valid until PhysicsWorld2D::DestroyBody or the world's destruction. Angles are degrees.

#include "engine/core/math/Vector2.h"
#include "engine/physics/ContactReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class b2Body;
class b2Joint;

namespace vx { class Object; }

namespace Engine {

class Collider2D;
class IslandSleep;
class PhysicsWorld2D;

enum class BodyType2D : std::uint8_t { Static, Kinematic, Dynamic };

enum class BodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr BodyConstraints2D operator|(BodyConstraints2D a, BodyConstraints2D b) {
    return static_cast<BodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(BodyConstraints2D value, BodyConstraints2D flag) {
    return (static_cast<std::uint8_t>(value) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

// Force: continuous, scaled by the step. Impulse: an instant change of momentum.
enum class ForceMode2D : std::uint8_t { Force, Impulse };

struct BodyDef2D {
    BodyType2D type = BodyType2D::Dynamic;
    Vector2 position;
    float rotation = 0.0f; // degrees
    Vector2 velocity;
    float angularVelocity = 0.0f; // degrees per second
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Continuous collision detection against other dynamic bodies (Box2D "bullet").
    bool continuous = false;
    bool simulated = true;
    bool awake = true;
    BodyConstraints2D constraints = BodyConstraints2D::None;
    vx::Object* userObject = nullptr;
    std::uint64_t userId = 0;

    friend bool operator==(const BodyDef2D&, const BodyDef2D&) = default;
};

class Body2D {
public:
    using ReportCallback = std::function<void(const ContactReport2D&)>;

    Body2D(const Body2D&) = delete;
    Body2D& operator=(const Body2D&) = delete;

    PhysicsId Id() const { return _id; }
    PhysicsWorld2D& World() const { return *_world; }
    vx::Object* UserObject() const { return _userObject; }
    std::uint64_t UserId() const { return _userId; }
    void SetUserObject(vx::Object* object) { _userObject = object; }
    void SetUserId(std::uint64_t id) { _userId = id; }

    BodyType2D Type() const;
    void SetType(BodyType2D type);

    Vector2 Position() const;
    float Rotation() const;
    // Moves the body at once (no sweep): contacts are found again in the next step.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);
    void SetTransform(Vector2 position, float degrees);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Mass properties. Unless set here they follow the colliders' densities. A mass, centre of mass
    // or inertia set explicitly stays in force when colliders are added, removed or rebuilt; with
    // only the mass set, the rotational inertia is the colliders' scaled to that mass.
    float Mass() const;
    void SetMass(float mass);
    Vector2 CenterOfMass() const; // local
    Vector2 WorldCenterOfMass() const;
    void SetCenterOfMass(Vector2 localCenter);
    float Inertia() const; // about the centre of mass
    void SetInertia(float inertia);
    void ResetMass();

    float GravityScale() const;
    void SetGravityScale(float scale);
    float Drag() const;
    void SetDrag(float drag);
    float AngularDrag() const;
    void SetAngularDrag(float drag);
    bool IsContinuous() const;
    void SetContinuous(bool continuous);
    // A body that is not simulated has no contacts and takes part in no query. Switching it off
    // inside a trigger reports exits at the next delivery, switching it on there reports enters.
    bool IsSimulated() const;
    void SetSimulated(bool simulated);
    BodyConstraints2D Constraints() const { return _constraints; }
    void SetConstraints(BodyConstraints2D constraints);

    // Every one of these wakes the body, and the solver wakes what it touches.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    Vector2 GetPoint(Vector2 worldPoint) const;         // world -> local
    Vector2 GetRelativePoint(Vector2 localPoint) const; // local -> world
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    // In creation order.
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }

    // Per-body receivers, called after the world listener for reports that involve this body.
    void SetCollisionCallback(ReportCallback callback);
    void SetTriggerCallback(ReportCallback callback);

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    friend struct PhysicsWorldInternals;
    friend class IslandSleep;
    friend struct std::default_delete<Body2D>;

    Body2D(PhysicsWorld2D* world, PhysicsId id, const BodyDef2D& def);
    ~Body2D();
    // Box2D recomputes the mass whenever fixtures change; this puts the explicit values back.
    void ReapplyMass();
    // Frozen translation axes are joints to the world's anchor body, so the solver respects them.
    void RebuildFreezeJoint();

    PhysicsWorld2D* _world;
    PhysicsId _id;
    b2Body* _body = nullptr;
    b2Joint* _freezeJoint = nullptr;
    BodyConstraints2D _constraints = BodyConstraints2D::None;
    bool _massSet = false, _centerSet = false, _inertiaSet = false;
    float _mass = 0.0f, _inertia = 0.0f;
    Vector2 _center;
    vx::Object* _userObject;
    std::uint64_t _userId;
    ReportCallback _onCollision, _onTrigger;
    std::vector<Collider2D*> _colliders; // creation order
    // Island sleeping.
    float _restTime = 0.0f;
    bool _wasAwake = true;
    int _islandIndex = 0;
    // Moved by SetTransform since the world last handed over its moved bodies.
    bool _placed = false;
    // One bit for each layer its colliders are on.
    std::uint32_t _colliderLayers = 0;
};

} // namespace Engine
