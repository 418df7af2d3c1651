#pragma once
// A rectangle collider: size, and an angle (degrees) relative to the body, around its offset.

#include "engine/physics/colliders/Collider2D.h"

namespace Engine {

struct BoxColliderDef2D : ColliderDef2D {
    Vector2 size{1.0f, 1.0f};
    float angle = 0.0f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    float Angle() const { return _angle; }
    void SetAngle(float degrees);

private:
    friend class PhysicsWorld2D;
    BoxCollider2D(Body2D* body, PhysicsId id, const BoxColliderDef2D& def);
    void BuildShapes(ColliderShapes& shapes) const override;

    Vector2 _size;
    float _angle;
};

} // namespace Engine
