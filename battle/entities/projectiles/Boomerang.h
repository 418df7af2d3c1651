#pragma once
// A projectile pulled back to where it was thrown from: harmless (its colliders are triggers) until
// it has turned and flown some way back, then solid; at its first collision it becomes an ordinary
// projectile again.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <vector>

namespace Engine {
class Collider2DComponent;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Boomerang final : public Engine::ComponentBase<Boomerang, BaseProjectileBehaviour>, public Engine::IPhysicsMessageReceiver {
public:
    Boomerang() = default;

    // Template values: the pull, the spin (degrees per second), the solid colliders once armed, and
    // the squared distance past the turn after which it hits things.
    float BackwardAcceleration = 5.0f;
    float MaxAngularVelocity = 180.0f;
    std::vector<vx::ObjectRef<Engine::Collider2DComponent>> Colliders;
    float CollisionEnablingDistanceSqr = 25.0f;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("BackwardAcceleration", &Boomerang::BackwardAcceleration);
        v.Value("MaxAngularVelocity", &Boomerang::MaxAngularVelocity);
        v.Link("Colliders", &Boomerang::Colliders);
        v.Value("CollisionEnablingDistanceSqr", &Boomerang::CollisionEnablingDistanceSqr);
    }

    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;

    bool IsReversed() const noexcept { return _isReversed; }
    bool CollisionsEnabled() const noexcept { return _collisionsEnabled; }
    Engine::Vector2 ReversalPoint() const noexcept { return _reversalPoint; }
    void EnableCollisions();
    // The first hit: the behaviour goes and the body falls as any projectile.
    void ReactAfterFirstCollision();

    void OnCollisionEnter2D(const Engine::Collision2D&) override { ReactAfterFirstCollision(); }
    void OnCollisionStay2D(const Engine::Collision2D&) override { ReactAfterFirstCollision(); }

    void ReleaseReferences() override;

protected:
    void Initialize() override;

private:
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    Engine::Vector2 _startingPoint;
    float _forceDirection = 1.0f;
    bool _isReversed = false;
    Engine::Vector2 _reversalPoint;
    bool _collisionsEnabled = false;
};

} // namespace Vexlings::Game::Battlefield::Core
