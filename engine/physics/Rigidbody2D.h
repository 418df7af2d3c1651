#pragma once
// The physics body of a scene object: wraps a Body2D of its scene's PhysicsScene2D and keeps the
// object's Transform and the body in step. After each fixed step the body drives the transform;
// a transform written by anyone else moves the body (without a sweep) before the next step.
// Colliders on the object and its descendants (unless they have a Rigidbody2D of their own) are
// attached to it. Rotation is the z angle in degrees.

#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/TransformStamp.h"
#include "engine/physics/Body2D.h"

namespace Engine {

class PhysicsScene2D;

using RigidbodyType2D = BodyType2D;
using RigidbodyConstraints2D = BodyConstraints2D;

enum class CollisionDetectionMode2D : std::uint8_t { Discrete, Continuous };

class Rigidbody2D final : public ComponentBase<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _settings.type; }
    void SetBodyType(RigidbodyType2D type);
    // Explicit, 1 by default; the colliders' densities only shape the rotational inertia. With
    // automatic mass the mass follows the colliders' areas and densities instead.
    float mass() const;
    // Setting a mass switches automatic mass off.
    void SetMass(float mass);
    bool useAutoMass() const { return _useAutoMass; }
    // Switching it off keeps the mass the body has at that moment.
    void SetUseAutoMass(bool value);
    // Local; follows the colliders until set.
    Vector2 centerOfMass() const;
    void SetCenterOfMass(Vector2 localCenter);
    Vector2 worldCenterOfMass() const;
    float inertia() const;
    float gravityScale() const { return _settings.gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return _settings.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _settings.angularDrag; }
    void SetAngularDrag(float drag);
    CollisionDetectionMode2D collisionDetectionMode() const;
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // A body that is not simulated (or whose object is inactive, or whose component is disabled)
    // has no contacts and takes part in no query; it keeps its pose and velocities.
    bool simulated() const { return _settings.simulated; }
    void SetSimulated(bool simulated);
    RigidbodyConstraints2D constraints() const { return _settings.constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    // Read through the setters by the engine's asset types; a copy takes the settings and gets a
    // body of its own when it is enabled.
    template <class V>
    static void Fields(V& v) {
        v.Kept("settings", &Rigidbody2D::_settings, &CopySettings);
        v.Value("mass", &Rigidbody2D::_mass);
        v.Value("useAutoMass", &Rigidbody2D::_useAutoMass);
        v.Kept("centerSet", &Rigidbody2D::_centerSet);
        v.Kept("centerOfMass", &Rigidbody2D::_center);
    }

    // Writing the pose moves the body at once and the transform with it.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The force in the body's own axes.
    void AddRelativeForce(Vector2 relativeForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    Vector2 GetPoint(Vector2 worldPoint) const;
    Vector2 GetRelativePoint(Vector2 localPoint) const;

    // The body in the physics layer; null until the component was first enabled.
    Body2D* body() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene2D;
    // The settings without the original's place in the physics layer.
    static void CopySettings(BodyDef2D& copy, const BodyDef2D& original) {
        copy = original;
        copy.userObject = nullptr;
    }
    friend class Collider2DComponent;
    friend class Joint2DComponent;

    // Creates the body at the transform's pose when there is none yet. Asked for every joint's bodies
    // at every step, where the body is there: that answer costs no call.
    Body2D* EnsureBody() { return _body ? _body : CreateBody(); }
    Body2D* CreateBody();
    // Destroys the body and, before it, the colliders and joints the scene built on it.
    void ReleaseBody();
    void ApplySimulated();
    // Before a step: a transform changed by someone else teleports the body.
    void PullTransform();
    // After a step: the transform takes the body's pose when it changed. Run for every body at every
    // step and most rest, so the check costs no call of its own.
    void PushTransform() {
        if (!_body) return;
        const Vector2 p = _body->Position();
        if (p.x == _pushedPosition.x && p.y == _pushedPosition.y && _body->Rotation() == _pushedRotation) return;
        WriteTransform();
    }
    void WriteTransform();
    void RememberTransform();
    // The same with the transform's stamp as it stands known already.
    void RememberTransform(const TransformStamp& stamp);
    // BodyFrame2D::Angle of the parent, kept while the parent's stamp (`stamp`) holds.
    float ParentFrameAngle(const Transform& parent, const TransformStamp& stamp);

    BodyDef2D _settings;
    float _mass = 1.0f;
    bool _useAutoMass = false;
    bool _centerSet = false;
    Vector2 _center;
    Body2D* _body = nullptr;
    PhysicsScene2D* _scene = nullptr;
    // The body's pose as last carried to the transform; next to what the step's write-back reads
    // first, so that a body at rest costs it one line of memory.
    Vector2 _pushedPosition;
    float _pushedRotation = 0.0f;
    // When the scene registered it (it visits in that order) and whether its transform was written
    // since the scene last looked.
    std::uint64_t _syncOrder = 0;
    bool _syncDirty = false;
    // Whether the transform's local rotation is the one WriteTransform made of _pushedRotation
    // (until anyone else writes the transform or an ancestor, which changes its stamp, or the body
    // is made again).
    bool _rotationWritten = false;
    // The transform's world pose as last read after the layer wrote or followed it.
    Vector3 _seenPosition;
    Quaternion _seenRotation;
    // The transform's stamp when _seenPosition and _seenRotation were taken: while it holds, the
    // transform was not written since, and the step need not read it again.
    TransformStamp _seenAt;
    // The parent's frame angle under a mirror and the parent's stamp when it was taken: mirrored
    // fortresses do not turn during play, so their blocks' write-backs take it from here.
    TransformStamp _parentFrameAt;
    float _parentFrameAngle = 0.0f;
};

} // namespace Engine
