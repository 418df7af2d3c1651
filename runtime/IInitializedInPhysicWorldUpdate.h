#pragma once
// A simulation entity of the physics world: it receives its processing id at its first physics step,
// and that id fixes its place in every ordered pass (entity updates, ordered event handlers), so both
// devices of a match visit entities in the same order.

namespace Vexlings::Game::Battlefield::Core {

class IInitializedInPhysicWorldUpdate {
public:
    virtual ~IInitializedInPhysicWorldUpdate() = default;

    // Called by the physics world at the entity's first physics step with the next processing id
    // (a per-world counter starting at 1, never reused).
    virtual void InitializeInFixedUpdate(int entityProcessingId) = 0;
    // Whether the entity also joins the ordered per-step updates (when it is processed in them).
    virtual bool RequiresPhysicWorldUpdateProcessing() const = 0;
    // 0 until the physics world has initialised the entity, then the id it was given.
    virtual int EntityProcessingId() const = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
