/*
 * Holds surface values and a list of attached colliders; each setter stores its value, then has
 * every attached collider apply its surface again, even if the value is unchanged.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include "engine/physics/colliders/Collider2D.h"

#include <algorithm>

namespace Engine {

PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : _name(std::move(name)), _friction(friction), _bounciness(bounciness) {}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::SetFriction(float friction) {
    _friction = friction;
    NotifyChanged();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    _bounciness = bounciness;
    NotifyChanged();
}

void PhysicsMaterial2D::Attach(Collider2D* collider) { _colliders.push_back(collider); }

void PhysicsMaterial2D::Detach(Collider2D* collider) {
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), collider), _colliders.end());
}

void PhysicsMaterial2D::NotifyChanged() {
    // ApplySurface must not attach or detach colliders here: changing the list would invalidate
    // this loop.
    for (Collider2D* collider : _colliders) collider->ApplySurface();
}

} // namespace Engine
