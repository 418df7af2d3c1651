#pragma once
// Base of the collider components: the shape of a scene object in its scene's 2D physics. The
// collider is attached to the nearest Rigidbody2D on its object or an ancestor; without one it is
// static, on a fixed body of its own that follows the object's transform. Its layer is the object's.
// Shapes are given in the object's local space; position, rotation and scale of the objects between
// the collider and its body (and the scale above) are applied when the shape is built.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/TransformStamp.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <cstdint>

namespace Engine {

class Body2D;
class Collider2D;
class PhysicsScene2D;
class PhysicsWorld2D;
class Rigidbody2D;
struct ColliderDef2D;

// Affine map from the collider object's local plane to its body's local plane.
struct ColliderPlacement2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // Length of the images of the local x and y axes.
    Vector2 AxisScale() const;
    // Angle in degrees of the image of the local x axis.
    float Angle() const;
    friend bool operator==(const ColliderPlacement2D&, const ColliderPlacement2D&) = default;
};

class Collider2DComponent : public Component {
public:
    Collider2DComponent() = default;
    ~Collider2DComponent() override;

    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    const vx::ObjectRef<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(vx::ObjectRef<PhysicsMaterial2D> material);
    float density() const { return _density; }
    void SetDensity(float density);

    // Read through the setters by the engine's asset types; a copy gets a collider of its own when it
    // is enabled.
    template <class V>
    static void Fields(V& v) {
        v.Value("offset", &Collider2DComponent::_offset);
        v.Value("isTrigger", &Collider2DComponent::_isTrigger);
        v.Asset("sharedMaterial", &Collider2DComponent::_material);
        v.Value("density", &Collider2DComponent::_density);
    }

    // World bounding box; an empty box at the object's position while the collider is not built.
    Rect bounds() const;
    // The Rigidbody2D the collider is attached to: the nearest one on the object or its ancestors.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    bool IsTouching(const Collider2DComponent& other) const;

    // The collider in the physics layer; null while the component is disabled or its object inactive.
    Collider2D* handle() const { return _handle; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Builds the collider from its shape mapped by `placement` (the offset is the subclass's to apply).
    virtual Collider2D* CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                                     const ColliderPlacement2D& placement) = 0;
    // Writes the shape mapped by `placement` into an existing collider of the subclass's kind.
    virtual void ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) = 0;
    // After a shape setter: rebuilds the fixtures when the collider is built.
    void ShapeChanged();
    const ColliderPlacement2D& placement() const { return _placement; }

private:
    friend class PhysicsScene2D;
    friend class Rigidbody2D;

    // Builds, moves or re-attaches the collider as its object now stands; called when enabled and
    // before every step.
    void Refresh();
    void ReleaseHandle();
    Rigidbody2D* AttachedRigidbodyAt(std::uint64_t hierarchyVersion) const;
    ColliderPlacement2D ComputePlacement(const Rigidbody2D* rigidbody) const;
    void PlaceStaticBody();

    Vector2 _offset;
    bool _isTrigger = false;
    vx::ObjectRef<PhysicsMaterial2D> _material;
    float _density = 1.0f;

    Collider2D* _handle = nullptr;
    Body2D* _staticBody = nullptr;
    Rigidbody2D* _boundRigidbody = nullptr;
    PhysicsScene2D* _scene = nullptr;
    ColliderPlacement2D _placement;
    int _layer = 0;
    Vector3 _seenPosition;
    Quaternion _seenRotation;
    // The object's transform stamp when the placement and the static body were last brought up to
    // date: while it holds, neither can have changed, and the step skips them.
    TransformStamp _placedAt;
    // attachedRigidbody's answer and the hierarchy version it was found at.
    mutable Rigidbody2D* _attachedRigidbody = nullptr;
    mutable std::uint64_t _rigidbodyFoundAt = ~std::uint64_t{0};
    // When the scene registered it (it visits in that order) and whether its object changed since
    // the scene last looked.
    std::uint64_t _syncOrder = 0;
    bool _syncDirty = false;
    // Whether the objects that hear of its contacts have a receiver of physics messages (and one that
    // hears stay reports), and the hierarchy version that was found at: reports nobody hears are
    // skipped.
    bool _heard = false;
    bool _heardStaying = false;
    std::uint64_t _heardFoundAt = ~std::uint64_t{0};
};

} // namespace Engine
