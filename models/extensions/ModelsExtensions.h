#pragma once
// The rules on model entities that need the running game (the logged-in player, the data loader,
// the lobby and the match set-up).

#include "base/TimeSpan.h"

namespace Vexlings::Models {
class PlayerFull;
class Race;
} // namespace Vexlings::Models

namespace Vexlings::Game::Utils::ModelsExtensions {

// How long ago the player registered. The registration date is UTC, so it is measured against
// the UTC clock: the device's time zone never shifts it. ArgumentNullException "player".
vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player);

// The race is one of the logged-in player's free races of the week (false with nobody logged in).
// ArgumentNullException "race".
bool IsTemporarilyFree(const Models::Race* race);

} // namespace Vexlings::Game::Utils::ModelsExtensions
