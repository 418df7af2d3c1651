/*
 * Compares the race id of the owner's composition with the mission's parameter; a missing
 * composition or race id counts as no match.
 */
#include "battle/missions/conditions/RaceCondition.h"

#include "battle/missions/MissionTracker.h"
#include "models/fortress/Composition.h"

namespace Vexlings::Game::Battlefield::Missions {

bool RaceCondition::SatisfiesMatchPreconditions() const {
    const auto composition = Tracker->OwnerComposition();
    return composition && composition->RaceId && *composition->RaceId == Parameter();
}

} // namespace Vexlings::Game::Battlefield::Missions
