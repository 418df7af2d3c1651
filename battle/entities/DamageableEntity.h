#pragma once
// The component that gives a battlefield body hit points; an entity of the physics world, updated
// in processing-id order.

#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity : public Engine::ComponentBase<DamageableEntity>, public IProcessedInPhysicWorldUpdate {
public:
    float CurrentHitPoints() const noexcept { return _currentHitPoints; }

    bool UpdateEntity() override { return false; }
    bool ProcessedWhileWorldSleeps() const override { return false; }
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

protected:
    float _currentHitPoints = 0.0f;

private:
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
