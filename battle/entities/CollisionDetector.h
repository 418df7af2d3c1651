#pragma once
// The component on every rigid body of a damageable entity: it takes the body's id from the physics
// world when it wakes (the same counter as the processing ids, so ids follow creation) and lets go
// of the body when its entity is destroyed.

#include "base/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {
class Rigidbody2D;
}

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;

class CollisionDetector final : public Engine::ComponentBase<CollisionDetector> {
public:
    // 0 when the object has no rigid body.
    std::int32_t BodyId() const noexcept { return _bodyId; }
    void SetBodyId(std::int32_t value) noexcept { _bodyId = value; }
    const vx::ObjectRef<Engine::Rigidbody2D>& Body() const noexcept { return _body; }
    const vx::ObjectRef<DamageableEntity>& Entity() const noexcept { return _entity; }

    // Forgets the history of implausible impulses (a new match, or two peers found in agreement).
    static void ResetWrongImpulseHistory();

    void Awake() override;
    void OnDestroy() override;
    // Once destroyed: lets go of its destroyed entity and body.
    void ReleaseReferences() override;

private:
    void HandleEntityDestroyed(DamageableEntity* entity);

    vx::ObjectRef<DamageableEntity> _entity;
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    std::int32_t _bodyId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
