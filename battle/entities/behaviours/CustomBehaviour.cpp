#include "battle/entities/behaviours/CustomBehaviour.h"

#include "battle/core/Match.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/SceneObject.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {

void CustomBehaviour::Awake() {
    if (ExistsDuringMatchOnly() && !Match::IsCurrentlyInstanced()) {
        Engine::Destroy(this);
        return;
    }
    NonSyncCriticalInitialization();
}

void CustomBehaviour::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    if (IsDestroyed()) return;
    BaseBehaviourInitialization();
    Initialize();
}

void CustomBehaviour::OnDestroy() {
    if (Utils::ExecutionFlow::IsChangingScene()) return;
    const Engine::SceneObject* object = gameObjectPtr();
    Utils::MatchLogger::Log((object ? object->name() : std::string()) + " is being destroyed");
    OnBeforeDestroyed();
}

} // namespace Vexlings::Game::Battlefield::Core
