#pragma once
// The players family of the program-wide helpers: whether a player is the user, resistances, the
// version label of the menus, and the directory of a file path. Which side of a match set-up a
// player plays is the lobby's (lobby/MatchSetupPlayers.h), the attack record of a played turn the
// battle's (battle/core/TurnExtensions.h), a hub message's property the message hub's
// (lobby/hub/HubMessageExtensions.h), and a runtime permission asked with the help advisor's
// explanation the interface's (ui/toolkit/advisor/PermissionRequests.h).

#include "models/staticdata/DamageType.h"

#include <map>
#include <optional>
#include <string>

namespace Vexlings::Models {
class Player;
struct RunningVersionInfo;
} // namespace Vexlings::Models

namespace Vexlings::Game::Utils::ExtensionMethods {

// A damage type's multiplier; a type without entry takes damage unchanged.
using ResistanceTable = std::map<Models::DamageType, float>;

// A player is logged in and `player` has the logged-in player's id.
bool IsLoggedInUser(const Models::Player* player);

float Get(const ResistanceTable& resistances, Models::DamageType type);

// "BETA v0.61.8027.32233 | CPU hash: NaN | Android_Arm_64"; with `doNotShowInProduction` without the
// device part, and the empty text for a production build.
std::string GetVersionText(const Models::RunningVersionInfo& versionInfo, bool doNotShowInProduction);

// Creates the directory part of a file path (before its last "/") with every missing parent;
// nothing for a blank path or one without directory. Any thread.
void EnsureDirectoryExists(const std::string& path);

} // namespace Vexlings::Game::Utils::ExtensionMethods
