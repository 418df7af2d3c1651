#pragma once
// A circle collider component around its offset; a scaled object scales the radius by its larger axis.

#include "engine/physics/colliders/Collider2DComponent.h"

namespace Engine {

class CircleCollider2DComponent final : public ComponentBase<CircleCollider2DComponent, Collider2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Collider2DComponent::Fields(v);
        v.Value("radius", &CircleCollider2DComponent::_radius);
    }

    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    Collider2D* CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                             const ColliderPlacement2D& placement) override;
    void ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
