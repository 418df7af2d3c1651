#pragma once
// A trigger copy of one collider of a damageable body, grown by a margin, used to find what touches
// the body (fire spreading, shocks). It sits on a child object of the collider's object and holds a
// processing id only; it is never updated.

#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class Collider2DComponent;
}

namespace Vexlings::Game::Battlefield::Core {

class AreaSensor : public Engine::ComponentBase<AreaSensor>, public IInitializedInPhysicWorldUpdate {
public:
    // A new child object "{collider's object} [area sensor]" at the object's origin with a sensor of
    // the collider. ArgumentNullException "relatedCollider".
    static vx::ObjectRef<AreaSensor> Create(Engine::Collider2DComponent* relatedCollider);

    // Adds the trigger copy of the collider and registers with the physics world; a second call is
    // logged and ignored. ArgumentNullException "relatedCollider".
    void Initialize(Engine::Collider2DComponent* relatedCollider);

    const vx::ObjectRef<Engine::Collider2DComponent>& AreaCollider() const noexcept { return _areaCollider; }
    float Margin() const noexcept { return _margin; }
    // Reshapes the trigger as the related collider grown by the margin (fixed step only); nothing
    // for an unchanged margin.
    void SetMargin(float margin);

    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return false; }
    int EntityProcessingId() const override { return _entityProcessingId; }

    void ReleaseReferences() override;

private:
    vx::ObjectRef<Engine::Collider2DComponent> _areaCollider;
    int _entityProcessingId = 0;
    vx::ObjectRef<Engine::Collider2DComponent> _relatedCollider;
    float _margin = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
