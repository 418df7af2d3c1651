/*
 * Keeps an area effector on one trigger collider of the object in step with the settings held in
 * the component. The setters store a value first and hand it on only if an effector is there, so
 * changes made while disabled are kept. Apply, run on enabling and on each fixed update, creates
 * the effector when it is missing.
 */
#include "engine/physics/AreaEffector2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider2DComponent.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

namespace {

Collider2D* TriggerOf(const SceneObject* object) {
    if (object == nullptr) return nullptr;
    // A trigger whose handle is still null is passed over, so a later one can be chosen.
    for (const auto& collider : object->GetComponents<Collider2DComponent>())
        if (collider->isTrigger() && collider->handle() != nullptr) return collider->handle();
    return nullptr;
}

} // namespace

void AreaEffector2D::SetSettings(const AreaEffectorDef2D& def) {
    _def = def;
    if (Effector2D* effector = handle()) effector->Set(_def);
}

void AreaEffector2D::SetForceAngle(float degrees) {
    _def.forceAngle = degrees;
    if (Effector2D* effector = handle()) effector->Set(_def);
}

void AreaEffector2D::SetForceMagnitude(float magnitude) {
    _def.forceMagnitude = magnitude;
    if (Effector2D* effector = handle()) effector->Set(_def);
}

Effector2D* AreaEffector2D::handle() const {
    if (!isActiveAndEnabled()) return nullptr;
    Collider2D* trigger = TriggerOf(gameObjectPtr());
    return trigger != nullptr ? trigger->Effector() : nullptr;
}

void AreaEffector2D::Apply() {
    Collider2D* trigger = TriggerOf(gameObjectPtr());
    if (trigger == nullptr) return;
    if (Effector2D* effector = trigger->Effector()) effector->Set(_def);
    else trigger->World().CreateEffector(trigger, _def);
}

void AreaEffector2D::FixedUpdate() { Apply(); }

void AreaEffector2D::OnEnable() { Apply(); }

// handle() answers null when the component is not active and enabled, so the effector is reached
// through the trigger itself.
void AreaEffector2D::OnDisable() {
    Collider2D* trigger = TriggerOf(gameObjectPtr());
    if (trigger != nullptr && trigger->Effector() != nullptr) trigger->World().DestroyEffector(trigger->Effector());
}

} // namespace Engine
