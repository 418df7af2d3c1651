#pragma once
// The players-and-turns family of the program-wide helpers: which side a player is on, whether a
// player is a computer opponent or the user, the attack record of a played turn, resistances, the
// version label of the menus, a property of a hub message, runtime permissions asked with the help
// advisor's explanation, and the directory of a file path.

#include "models/match/Attack.h"
#include "models/staticdata/DamageType.h"
#include "models/match/ScreenSide.h"
#include "utils/platform/UserPermission.h"
#include "utils/platform/UserPermissionOutcome.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Vexlings::Models {
class Player;
struct RunningVersionInfo;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class TurnDetails;
}

namespace Vexlings::Game::IoTHubProxy {
class HubMessage;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

// A damage type's multiplier; a type without entry takes damage unchanged.
using ResistanceTable = std::map<Models::DamageType, float>;

// The side of the current match set-up that `player` plays (the same entity); none without a
// set-up or for a player on neither side.
std::optional<Models::ScreenSide> GetScreenSide(const Models::Player* player);
bool IsRightSidedPlayer(const Models::Player* player);
// The computer opponent of a local match: the player of the side the current match set-up marks as
// the computer's. Argument-null error "player" for none.
bool IsLocalAi(const Models::Player* player);
// The local computer opponent or the server's online bot. Argument-null error "player" for none.
bool IsAi(const Models::Player* player);
// A player is logged in and `player` has the logged-in player's id.
bool IsLoggedInUser(const Models::Player* player);

// The record of a played turn for the server: its kind (with angle, power and animal of a shot), the
// attacking player's id and the turn number; Time stays unset. NotSupportedException for an input
// other than a shot, a skipped turn or a special move; ArgumentException for a turn without input
// or without attacking player.
Models::Attack GetAttack(const Battlefield::Core::TurnDetails& turn);

float Get(const ResistanceTable& resistances, Models::DamageType type);

// "BETA v0.61.8027.32233 | CPU hash: NaN | Android_Arm_64"; with `doNotShowInProduction` without the
// device part, and the empty text for a production build.
std::string GetVersionText(const Models::RunningVersionInfo& versionInfo, bool doNotShowInProduction);

// The text form of the message's application property `propertyName`, or `defaultValue` when the
// message has no such property. Argument-null error "message" for none.
std::optional<std::string> GetPropertyValue(const IoTHubProxy::HubMessage* message, const std::string& propertyName,
                                            std::optional<std::string> defaultValue = std::nullopt);

// Calls back AlreadyGranted at once when the permission is granted. Otherwise the help advisor
// explains why the game needs it (`introMessage`); once the user has read it, the system's request
// is made (or, after a refusal for good, the app's settings page opened) and the outcome called
// back; a refusal also shows `errorMessage`. Argument-null error "callback" for none.
void EnsurePermissionGranted(UserPermission permission, const std::string& introMessage,
                             const std::string& errorMessage, std::function<void(UserPermissionOutcome)> callback);

// Creates the directory part of a file path (before its last "/") with every missing parent;
// nothing for a blank path or one without directory. Any thread.
void EnsureDirectoryExists(const std::string& path);

} // namespace Vexlings::Game::Utils::ExtensionMethods
