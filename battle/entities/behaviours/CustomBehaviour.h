#pragma once
// The base of the pluggable behaviours of battlefield items (blocks, projectiles, weapons, skins,
// special moves): a component that is an entity of the physics world. Its processing id, given in
// registration order, fixes its place in every ordered pass, so both devices register the same
// behaviours in the same order. A concrete behaviour derives ComponentBase<Concrete, CustomBehaviour>.
// A behaviour that wants a call in every physics step answers true to
// RequiresPhysicWorldUpdateProcessing and overrides UpdateEntity.

#include "battle/entities/behaviours/CustomBehaviourType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::Core {

class CustomBehaviour : public Engine::Component, public IProcessedInPhysicWorldUpdate {
public:
    // A copy keeps the processing id until the physics world gives it its own.
    template <class V>
    static void Fields(V& v) {
        v.Kept("EntityProcessingId", &CustomBehaviour::_entityProcessingId);
    }

    // The physics world's initialisation: the id is kept; a behaviour destroyed meanwhile does
    // nothing more; otherwise the family's set-up runs, then the behaviour's own.
    void InitializeInFixedUpdate(int entityProcessingId) override;
    // False unless the behaviour also wants a call in every physics step.
    bool RequiresPhysicWorldUpdateProcessing() const override { return false; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    void SetEntityProcessingId(int value) noexcept { _entityProcessingId = value; }
    // Only called for behaviours that ask for per-step processing.
    bool UpdateEntity() override { return false; }
    bool ProcessedWhileWorldSleeps() const override { return false; }

    virtual CustomBehaviourType Type() const = 0;
    // A behaviour that only makes sense in a match (not in the fortress designer) removes itself
    // where no battle controller exists.
    virtual bool ExistsDuringMatchOnly() const = 0;

    // Removes a behaviour that only lives in matches when no battle runs; then the set-up that has
    // no effect on the simulation.
    void Awake() override;
    // Logs the destruction to the match log (not while the scene changes) and lets the behaviour
    // clean up; a behaviour processed in every step then leaves the physics world.
    void OnDestroy() override;

protected:
    // Set-up that has no effect on the simulation; at creation.
    virtual void NonSyncCriticalInitialization() {}
    // The behaviour's own set-up, inside the physics step.
    virtual void Initialize() {}
    // The family base's set-up, inside the physics step before Initialize.
    virtual void BaseBehaviourInitialization() = 0;
    // Clean-up before destruction; whether the physics world may let the behaviour go.
    virtual bool OnBeforeDestroyed() { return true; }

private:
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
