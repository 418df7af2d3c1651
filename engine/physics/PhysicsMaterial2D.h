#pragma once
// Surface properties shared by any number of colliders; changing them updates every collider using
// the material (and the contacts those colliders already have).

#include "base/types/Object.h"

#include <string>
#include <vector>

namespace Engine {

class Collider2D;

class PhysicsMaterial2D : public vx::Object {
public:
    explicit PhysicsMaterial2D(std::string name = {}, float friction = 0.4f, float bounciness = 0.0f);
    ~PhysicsMaterial2D() override;

    const std::string& Name() const { return _name; }
    float Friction() const { return _friction; }
    float Bounciness() const { return _bounciness; }
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

private:
    friend class Collider2D;
    void Attach(Collider2D* collider);
    void Detach(Collider2D* collider);
    void NotifyChanged();

    std::string _name;
    float _friction;
    float _bounciness;
    // In attachment order; only ever walked to push the new values.
    std::vector<Collider2D*> _colliders;
};

} // namespace Engine
