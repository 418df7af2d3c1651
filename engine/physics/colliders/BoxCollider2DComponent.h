/*
 * Holds the box's unscaled size and leaves it to the base class when a handle is made or reshaped;
 * the two overrides turn size and placement into the physics collider.
 */
#pragma once
// A rectangle collider component of `size` around its offset.

#include "engine/physics/colliders/Collider2DComponent.h"

namespace Engine {

class BoxCollider2DComponent final : public ComponentBase<BoxCollider2DComponent, Collider2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        // Without this call the visitor would not see the base's fields.
        Collider2DComponent::Fields(v);
        v.Value("size", &BoxCollider2DComponent::_size);
    }

    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    Collider2D* CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                             const ColliderPlacement2D& placement) override;
    void ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) override;

private:
    Vector2 _size{1.0f, 1.0f};
};

} // namespace Engine
