#pragma once
// Effectors: forces the world applies itself, before each Box2D step, to the bodies whose colliders
// overlap (area, buoyancy: a trigger collider) or touch (surface) the effector's collider. Bodies are
// visited in collider-pair order, so the result does not depend on memory layout.

#include "engine/physics/ContactReport.h"
#include "engine/physics/PhysicsLayers.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Collider2D;

enum class EffectorKind2D : std::uint8_t { Area, Buoyancy, Surface };

struct EffectorDef2D {
    // Only colliders on these layers are affected.
    std::uint32_t colliderMask = PhysicsLayers::kAllLayers;
};

// A steady force in a direction, plus drag, on everything inside.
struct AreaEffectorDef2D : EffectorDef2D {
    float forceAngle = 0.0f; // degrees
    bool useGlobalAngle = false; // else relative to the effector body's rotation
    float forceMagnitude = 0.0f;
    float drag = 0.0f;        // force = -drag * mass * velocity
    float angularDrag = 0.0f; // torque = -angularDrag * inertia * angular velocity
};

// A fluid up to a surface line: lift from the submerged area, drag and a flow.
struct BuoyancyEffectorDef2D : EffectorDef2D {
    float surfaceLevel = 0.0f; // relative to the effector body's y
    float density = 1.0f;
    float linearDrag = 0.0f;  // force = -linearDrag * submerged area * velocity
    float angularDrag = 0.0f; // torque = -angularDrag * submerged area * angular velocity
    float flowAngle = 0.0f;   // degrees, world
    float flowMagnitude = 0.0f; // force per unit of submerged area
};

// A moving surface: contacts with the effector's collider get this tangential speed (a conveyor).
struct SurfaceEffectorDef2D : EffectorDef2D {
    float speed = 0.0f; // along the effector body's x axis
};

class Effector2D {
public:
    Effector2D(const Effector2D&) = delete;
    Effector2D& operator=(const Effector2D&) = delete;

    PhysicsId Id() const { return _id; }
    EffectorKind2D Kind() const { return _kind; }
    Collider2D& Collider() const { return *_collider; }
    std::uint32_t ColliderMask() const { return _mask; }
    void SetColliderMask(std::uint32_t mask) { _mask = mask; }

    // Replace the settings (the kind must match).
    void Set(const AreaEffectorDef2D& def);
    void Set(const BuoyancyEffectorDef2D& def);
    void Set(const SurfaceEffectorDef2D& def);
    const AreaEffectorDef2D& Area() const { return _area; }
    const BuoyancyEffectorDef2D& Buoyancy() const { return _buoyancy; }
    const SurfaceEffectorDef2D& Surface() const { return _surface; }

private:
    friend class PhysicsWorld2D;
    friend struct PhysicsWorldInternals;
    friend struct std::default_delete<Effector2D>;

    Effector2D(PhysicsId id, EffectorKind2D kind, Collider2D* collider, std::uint32_t mask)
        : _id(id), _kind(kind), _collider(collider), _mask(mask) {}
    ~Effector2D() = default;
    void Check(EffectorKind2D kind) const;
    // Applies the force to one overlapping collider's body.
    void Apply(Collider2D& other, Vector2 gravity) const;

    PhysicsId _id;
    EffectorKind2D _kind;
    Collider2D* _collider;
    std::uint32_t _mask;
    AreaEffectorDef2D _area;
    BuoyancyEffectorDef2D _buoyancy;
    SurfaceEffectorDef2D _surface;
};

} // namespace Engine
