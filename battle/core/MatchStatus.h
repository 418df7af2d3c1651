#pragma once
// The battle controller's status machine: a component on the controller's object and an entity of
// the physics world, registered before every other battle entity so that it is updated first in each
// step. A status request takes effect at the machine's next update, at most one change per update.

#include "battle/core/MatchStatuses.h"
#include "runtime/StateMachine.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class MatchStatus final : public Engine::ComponentBase<MatchStatus, Utils::StateMachine<MatchStatuses>> {
public:
    // Sets the table of allowed predecessors.
    MatchStatus();

    // Adds the machine to the object and registers it with the physics world. ArgumentNullException
    // "gameObject" for none.
    static vx::ObjectRef<MatchStatus> CreateAndInitialize(Engine::SceneObject* gameObject);

protected:
    // DataDownloading moves on to AssetsLoading; no other status has a default follower.
    void ProceedToNextPhase() override;
};

} // namespace Vexlings::Game::Battlefield::Core
