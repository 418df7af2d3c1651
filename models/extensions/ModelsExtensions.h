#pragma once
// The rules on model entities that need the running game (the logged-in player, the data loader,
// the lobby and the match set-up).

#include "base/TimeSpan.h"

#include <cstdint>
#include <optional>

namespace Vexlings::Models {
class Player;
class PlayerFull;
class Race;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Utils::ModelsExtensions {

// How long ago the player registered. The registration date is UTC, so it is measured against
// the UTC clock: the device's time zone never shifts it. ArgumentNullException "player".
vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player);
// Both exist, are of the same run-time type and have the same id.
bool IsSameEntity(const Models::VexlingsEntity* mainEntity, const Models::VexlingsEntity* comparedEntity);

// The race is one of the logged-in player's free races of the week (false with nobody logged in).
// ArgumentNullException "race".
bool IsTemporarilyFree(const Models::Race* race);
// The player takes part in the match of `matchId` (the current match set-up's when none): the online
// bot always does; without any match id nobody does; a player watching replays does not; otherwise
// the match id of the player's status must be that id. ArgumentNullException "player".
bool IsPlayingThisMatch(const Models::Player* player, std::optional<std::int32_t> matchId);

} // namespace Vexlings::Game::Utils::ModelsExtensions
