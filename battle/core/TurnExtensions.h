#pragma once
// The record of a played turn as the server keeps it.

#include "models/match/Attack.h"

namespace Vexlings::Game::Battlefield::Core {
class TurnDetails;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

// The record of a played turn for the server: its kind (with angle, power and animal of a shot), the
// attacking player's id and the turn number; Time stays unset. NotSupportedException for an input
// other than a shot, a skipped turn or a special move; ArgumentException for a turn without input
// or without attacking player.
Models::Attack GetAttack(const Battlefield::Core::TurnDetails& turn);

} // namespace Vexlings::Game::Utils::ExtensionMethods
