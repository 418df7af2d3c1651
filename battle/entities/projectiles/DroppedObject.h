#pragma once
// On an object dropped from the sky: once the object has come to rest, its damageable body is
// destroyed, so the dropped object leaves the battlefield after its fall.

#include "runtime/IProcessedInPhysicWorldUpdate.h"
#include "utils/components/MovementDetector.h"

#include "engine/core/Component.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {

class DroppedObject final : public Engine::ComponentBase<DroppedObject>, public IProcessedInPhysicWorldUpdate {
public:
    DroppedObject() = default;

    // A copy watches its own movement.
    template <class V>
    static void Fields(V&) {}

    void Awake() override;
    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }
    void ReleaseReferences() override;

private:
    void HandleStopped(vx::ObjectRef<Engine::SceneObject> object);

    std::unique_ptr<Assets::Vexlings::Scripts::Utils::MovementDetector> _movementDetector;
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
