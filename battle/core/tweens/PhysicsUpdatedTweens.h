#pragma once
// The tweens of the simulation: clocked by the physics world's awake steps and advanced as a world
// entity, so they progress only while the world is awake and in the world's fixed order.

#include "battle/core/tweens/FixedUpdateTweens.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

namespace Vexlings::Game::Battlefield::Core {

class PhysicsUpdatedTweens final : public FixedUpdateTweens<PhysicsUpdatedTweens>, public IProcessedInPhysicWorldUpdate {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    int GetCurrentTime() const override;

    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }

protected:
    void InitializeOnAwake() override;

private:
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
