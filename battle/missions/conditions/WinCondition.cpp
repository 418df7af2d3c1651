/*
 * Decides whether the logged-in player won the match by comparing player ids, and adds to the
 * tracker's progress increase. HandleEndgame adds without looking at the winner, so it relies on
 * the postcondition being tested separately. A match that is gone counts as not won.
 */
#include "battle/missions/conditions/WinCondition.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/missions/MissionTracker.h"
#include "models/player/PlayerFull.h"

namespace Vexlings::Game::Battlefield::Missions {

bool WinCondition::SatisfiesMatchPostconditions() const {
    if (!Tracker->CurrentMatch.alive()) return false;
    const auto winner = Tracker->CurrentMatch->Winner();
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // A match that ended without a winner (both sides left) is no win.
    if (!winner.alive() || !winner->PlayerInfo || !loggedIn) return false;
    return winner->PlayerInfo->Id() == loggedIn->Id();
}

void WinCondition::HandleEndgame() { Tracker->SetProgressIncrease(Tracker->ProgressIncrease() + 1.0f); }

} // namespace Vexlings::Game::Battlefield::Missions
