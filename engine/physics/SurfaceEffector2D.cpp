/*
 * Keeps a surface effector on the object's first non-trigger collider that has a physics handle,
 * working from one definition held in the component. The setters store into that definition and
 * push it to a live effector at once. Apply, run on enable and on every FixedUpdate, creates the
 * effector where there is none, so a collider rebuilt under a new handle gets its effector back
 * before the next step.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider2DComponent.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

namespace {

Collider2D* SolidOf(const SceneObject* object) {
    if (object == nullptr) return nullptr;
    for (const auto& collider : object->GetComponents<Collider2DComponent>())
        if (!collider->isTrigger() && collider->handle() != nullptr) return collider->handle();
    return nullptr;
}

} // namespace

void SurfaceEffector2D::SetSpeed(float speed) {
    _def.speed = speed;
    if (Effector2D* effector = handle()) effector->Set(_def);
}

void SurfaceEffector2D::SetColliderMask(std::uint32_t mask) {
    _def.colliderMask = mask;
    if (Effector2D* effector = handle()) effector->Set(_def);
}

Effector2D* SurfaceEffector2D::handle() const {
    if (!isActiveAndEnabled()) return nullptr;
    Collider2D* solid = SolidOf(gameObjectPtr());
    return solid != nullptr ? solid->Effector() : nullptr;
}

void SurfaceEffector2D::Apply() {
    Collider2D* solid = SolidOf(gameObjectPtr());
    if (solid == nullptr) return;
    if (Effector2D* effector = solid->Effector()) effector->Set(_def);
    else solid->World().CreateEffector(solid, _def);
}

void SurfaceEffector2D::FixedUpdate() { Apply(); }

void SurfaceEffector2D::OnEnable() { Apply(); }

void SurfaceEffector2D::OnDisable() {
    // handle() gives null for a component that is not active and enabled, so the effector is
    // looked up through the collider instead.
    Collider2D* solid = SolidOf(gameObjectPtr());
    if (solid != nullptr && solid->Effector() != nullptr) solid->World().DestroyEffector(solid->Effector());
}

} // namespace Engine
