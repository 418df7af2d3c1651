/*
 * Tests a mission in two places: the match precondition asks whether the owner's race has a move
 * that can damage a wanted target, and the turn condition asks whether the move was used.
 */
#include "battle/missions/conditions/SpecialMoveCondition.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/Mission.h"
#include "models/staticdata/Race.h"

#include "base/types/Enum.h"

namespace Vexlings::Game::Battlefield::Missions {

bool SpecialMoveCondition::SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses /*matchStatus*/) const {
    return turn.SpecialMoveUsed();
}

bool SpecialMoveCondition::SatisfiesMatchPreconditions() const {
    if (!Tracker->Owner.alive() || !Tracker->Owner->Race || !Tracker->Owner->Race->SpecialMove) return false;
    // Starts from All, so a HitTarget condition without a parameter narrows nothing either.
    Models::DamageTarget wanted = Models::DamageTarget::All;
    Models::MissionConditionAssignment hitTarget;
    if (Tracker->Mission && Tracker->Mission->TryGetCondition(Models::MissionCondition::HitTarget, hitTarget) && hitTarget.Parameter())
        wanted = static_cast<Models::DamageTarget>(*hitTarget.Parameter());
    const Models::DamageTarget canDamage = Tracker->Owner->Race->SpecialMove->CanDamage;
    // One shared flag is enough: a move that damages both kinds passes for a mission that wants
    // only Animal.
    return (static_cast<int>(canDamage) & static_cast<int>(wanted)) != 0;
}

} // namespace Vexlings::Game::Battlefield::Missions
