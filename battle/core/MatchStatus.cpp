#include "battle/core/MatchStatus.h"

#include "battle/core/PhysicWorld.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

MatchStatus::MatchStatus() {
    using S = MatchStatuses;
    using List = std::vector<S>;
    DefineStatusPredecessors(S::Error, std::nullopt);
    DefineStatusPredecessors(S::DataDownloading, List{S::Error});
    DefineStatusPredecessors(S::AssetsLoading, List{S::DataDownloading});
    DefineStatusPredecessors(S::GameActivating, List{S::AssetsLoading});
    // After activation the match always enters Turn, which replays a resumed match's attacks before
    // it waits for the other player.
    DefineStatusPredecessors(S::WaitingForOtherPlayer, List{S::Turn});
    DefineStatusPredecessors(S::WaitingForLoadingAnimation, List{S::WaitingForOtherPlayer, S::Turn});
    DefineStatusPredecessors(S::MatchStarting, List{S::WaitingForLoadingAnimation});
    DefineStatusPredecessors(S::Turn, List{S::Effects, S::SpecialMove, S::GameActivating, S::MatchStarting});
    DefineStatusPredecessors(S::Shoot, List{S::Turn});
    DefineStatusPredecessors(S::SpecialMove, List{S::Turn});
    DefineStatusPredecessors(S::Effects, List{S::Shoot, S::SpecialMove, S::Turn});
    DefineStatusPredecessors(S::GameEnded, std::nullopt);
    // The end of the match and an error are never lost to another request of the same step.
    DefinePrecedingStatus(S::GameEnded);
    DefinePrecedingStatus(S::Error);
}

vx::ObjectRef<MatchStatus> MatchStatus::CreateAndInitialize(Engine::SceneObject* gameObject) {
    if (gameObject == nullptr) throw vx::ArgumentNullException("gameObject");
    auto status = gameObject->AddComponent<MatchStatus>();
    PhysicWorld::Singleton()->RegisterNewEntity(status.get());
    return status;
}

void MatchStatus::ProceedToNextPhase() {
    if (Current() == MatchStatuses::DataDownloading) {
        SetCurrent(MatchStatuses::AssetsLoading);
        return;
    }
    throw vx::NotImplementedException(
        vx::Format("Unable to proceed to next phase since {0} doesn't have a default follower set.", Current()));
}

} // namespace Vexlings::Game::Battlefield::Core
