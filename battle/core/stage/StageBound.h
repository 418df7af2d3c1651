#pragma once
// A trigger area at an edge of the battlefield (or the designer's destruction area). Objects that
// enter it (or leave it, for an area they must stay in) are put out of the game at the next world
// step, in ascending key order, so both devices of a match remove them at the same step whatever
// order the physics engine reported them in.

#include "battle/core/stage/IOutOfBoundsHandler.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "engine/core/Component.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <map>

namespace Vexlings::Game::Battlefield::Core {

class StageBound final : public Engine::ComponentBase<StageBound>,
                         public IProcessedInPhysicWorldUpdate,
                         public Engine::IPhysicsMessageReceiver {
public:
    StageBound() = default;

    // True for an area that objects must not enter, false for one they must not leave.
    bool ActivateOnTriggerEnter = true;
    // Whether objects may ask this bound to ignore them.
    bool CheckForObjectSpecificIgnore = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("ActivateOnTriggerEnter", &StageBound::ActivateOnTriggerEnter);
        v.Value("CheckForObjectSpecificIgnore", &StageBound::CheckForObjectSpecificIgnore);
    }

    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool ProcessedWhileWorldSleeps() const override { return false; }
    // Puts the queued objects out of the game in ascending key order. A handler that throws leaves
    // the queue as it is: the rest are served at the next awake step, those already out skipped.
    bool UpdateEntity() override;

    void OnTriggerEnter2D(Engine::Collider2DComponent* other) override;
    void OnTriggerExit2D(Engine::Collider2DComponent* other) override;

    // Queues the object of the collider (the nearest out-of-bounds handler on it or above it) once
    // per entity and body.
    void HandleCollider(Engine::Collider2DComponent* collider);
    // How many objects wait for the next awake step.
    std::size_t QueuedCount() const noexcept { return _objectsToDestroy.size(); }


private:
    struct Queued {
        IOutOfBoundsHandler* handler = nullptr;
        // The component that implements the handler, to tell whether it still exists.
        vx::ObjectRef<Engine::Component> owner;
    };
    // Key: the entity's processing id shifted left by 16, plus the body id of the collider's object.
    std::map<int, Queued> _objectsToDestroy;
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
