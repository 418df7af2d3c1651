/*
 * Governs how a behaviour enters and leaves the simulation. Awake destroys it outside a match if
 * it needs one, or hands it to the physics world at once when its item is already running. The id
 * and the set-up that touches the simulation come only with InitializeInFixedUpdate; OnDestroy
 * undoes the registration.
 */
#include "battle/entities/behaviours/CustomBehaviour.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/scene/SceneObject.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {

void CustomBehaviour::Awake() {
    if (ExistsDuringMatchOnly() && !Match::IsCurrentlyInstanced()) {
        Engine::Destroy(this);
        // Without this return a behaviour marked for removal would still be registered and set up.
        return;
    }
    // Added to a live item: the item's own activation of its behaviours has already run.
    if (const auto entity = GetComponent<DamageableEntity>();
        entity.alive() && entity->Status() == DamageableEntityStatus::Running)
        PhysicWorld::Singleton()->RegisterNewEntity(this);
    NonSyncCriticalInitialization();
}

void CustomBehaviour::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    if (IsDestroyed()) return;
    BaseBehaviourInitialization();
    // A special move runs its own set-up inside its configuration.
    if (Type() != CustomBehaviourType::SpecialMove) Initialize();
}

void CustomBehaviour::OnDestroy() {
    if (Utils::ExecutionFlow::IsChangingScene()) return;
    const Engine::SceneObject* object = gameObjectPtr();
    Utils::MatchLogger::Log((object ? object->name() : std::string()) + " is being destroyed");
    // OnBeforeDestroyed stands first so that its clean-up also runs for behaviours without
    // per-step processing.
    if (OnBeforeDestroyed() && RequiresPhysicWorldUpdateProcessing()) PhysicWorld::DeregisterEntity(this);
}

} // namespace Vexlings::Game::Battlefield::Core
