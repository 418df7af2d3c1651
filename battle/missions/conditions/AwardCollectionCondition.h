#pragma once
// Counts the taunts of one kind the owner earns (headshots, double kills...): each is credited at
// the end of the turn in which the owner attacked.

#include "battle/entities/TauntType.h"
#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

#include "base/types/Delegate.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {
class EnqueuedTaunt;
}

namespace Vexlings::Game::Battlefield::Missions {

class AwardCollectionCondition final : public MissionTrackingCondition,
                                       public IEventLinkedCondition,
                                       public ITurnCondition,
                                       public IEndTurnHandler {
public:
    Core::TauntType Type = Core::TauntType::Undetermined;

    void Initialize() override;
    void LinkToEvents() override;
    void UnlinkFromEvents() override;
    bool ExcludeEndTurnEffects() const override { return false; }
    bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const override;
    void HandleEndTurn() override;

    int PendingAwards() const noexcept { return _pendingAwardsToAssign; }

private:
    void HandleTaunt(std::shared_ptr<Core::EnqueuedTaunt> taunt);

    int _pendingAwardsToAssign = 0;
    vx::Delegate<void(std::shared_ptr<Core::EnqueuedTaunt>)> _tauntLink;
};

} // namespace Vexlings::Game::Battlefield::Missions
