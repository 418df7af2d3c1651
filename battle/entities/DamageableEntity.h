#pragma once
// The component that gives a battlefield body hit points; an entity of the physics world, updated
// in processing-id order.

#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "engine/core/Component.h"

#include <deque>
#include <functional>

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity : public Engine::ComponentBase<DamageableEntity>, public IProcessedInPhysicWorldUpdate {
public:
    float CurrentHitPoints() const noexcept { return _currentHitPoints; }

    // Queues an action for the entity's next update, where the queued actions run first in first
    // out, each in isolation (a failure is logged and the next one runs); actions queued by them
    // run in the same pass.
    void CallOnNextUpdate(std::function<void()> action);

    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

protected:
    float _currentHitPoints = 0.0f;

private:
    void RunQueuedActions();

    int _entityProcessingId = 0;
    std::deque<std::function<void()>> _actionsToCallOnTheNextUpdate;
};

} // namespace Vexlings::Game::Battlefield::Core
