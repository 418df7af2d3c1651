/*
 * Collects matching taunts as they are triggered and turns them into mission progress later.
 * HandleTaunt only raises a pending count; HandleEndTurn moves that count into the tracker and
 * clears it.
 */
#include "battle/missions/conditions/AwardCollectionCondition.h"

#include "battle/core/TurnDetails.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/Mission.h"

namespace Vexlings::Game::Battlefield::Missions {

void AwardCollectionCondition::Initialize() { Type = static_cast<Core::TauntType>(Parameter()); }

void AwardCollectionCondition::LinkToEvents() {
    // A second call must not add a second handler, or each taunt would count twice. Without a
    // manager nothing is linked, and a later call can try again.
    if (_tauntLink || !Core::TauntsManager::IsCurrentlyInstanced()) return;
    // The handler holds a plain this, so UnlinkFromEvents has to run before the condition is
    // destroyed.
    _tauntLink = vx::Delegate<void(std::shared_ptr<Core::EnqueuedTaunt>)>(
        [this](std::shared_ptr<Core::EnqueuedTaunt> taunt) { HandleTaunt(std::move(taunt)); });
    Core::TauntsManager::Singleton()->TauntTriggered.Add(_tauntLink);
}

void AwardCollectionCondition::UnlinkFromEvents() {
    if (!_tauntLink) return;
    if (Core::TauntsManager::IsCurrentlyInstanced()) Core::TauntsManager::Singleton()->TauntTriggered.Remove(_tauntLink);
    _tauntLink = {};
}

void AwardCollectionCondition::HandleTaunt(std::shared_ptr<Core::EnqueuedTaunt> taunt) {
    if (!taunt || taunt->Type != Type || taunt->Responsible != Tracker->Owner) return;
    if (Tracker->Mission && Tracker->Mission->IsCompleted()) return;
    ++_pendingAwardsToAssign;
}

// Refusing a turn leaves the pending count untouched, so awards earned meanwhile wait for a turn
// in which the owner attacks.
bool AwardCollectionCondition::SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses /*matchStatus*/) const {
    return _pendingAwardsToAssign > 0 && turn.AttackingPlayer == Tracker->Owner;
}

void AwardCollectionCondition::HandleEndTurn() {
    if (_pendingAwardsToAssign <= 0) return;
    const int awards = _pendingAwardsToAssign;
    _pendingAwardsToAssign = 0;
    Tracker->SetProgressIncrease(Tracker->ProgressIncrease() + static_cast<float>(awards));
}

} // namespace Vexlings::Game::Battlefield::Missions
