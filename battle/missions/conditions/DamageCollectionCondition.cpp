/*
 * Adds the damage the other player received in the current turn to the mission's progress, after
 * the tracker has filtered it.
 */
#include "battle/missions/conditions/DamageCollectionCondition.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/missions/MissionTracker.h"

namespace Vexlings::Game::Battlefield::Missions {

bool DamageCollectionCondition::SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const {
    if (turn.AttackingPlayer != Tracker->Owner) return false;
    // After-turn effects are decided by the tracker as a whole, since another condition of the
    // mission may exclude them.
    if (matchStatus == Core::MatchStatuses::Effects) return !Tracker->ExcludeEndTurnEffects();
    return matchStatus == Core::MatchStatuses::Shoot || matchStatus == Core::MatchStatuses::SpecialMove;
}

// Clears the whole table when it belongs to the owner's side; a table of the other side passes
// unchanged.
void DamageCollectionCondition::Filter(Core::TotalDamage& damage) const {
    if (Tracker->Owner.alive() && damage.Side() == Tracker->Owner->Side) damage.Reset(Models::DamageTarget::All);
}

void DamageCollectionCondition::HandleEndTurn() {
    if (!Tracker->CurrentMatch.alive() || !Tracker->CurrentMatch->CurrentTurn()) return;
    const Core::TotalDamage received = Tracker->CurrentMatch->CurrentTurn()->GetDamageReceived(Tracker->OtherPlayer);
    // Adds to the progress already made: 40 with a filtered total of 25 becomes 65.
    Tracker->SetProgressIncrease(Tracker->ProgressIncrease() + Tracker->FilterDamage(received).TotalAmount());
}

} // namespace Vexlings::Game::Battlefield::Missions
