#pragma once
// Runtime permissions asked with the help advisor's explanation of why the game needs them.

#include "utils/platform/UserPermission.h"
#include "utils/platform/UserPermissionOutcome.h"

#include <functional>
#include <string>

namespace Vexlings::Game::Utils::ExtensionMethods {

// Calls back AlreadyGranted at once when the permission is granted. Otherwise the help advisor
// explains why the game needs it (`introMessage`); once the user has read it, the system's request
// is made (or, after a refusal for good, the app's settings page opened) and the outcome called
// back; a refusal also shows `errorMessage`. Argument-null error "callback" for none.
void EnsurePermissionGranted(UserPermission permission, const std::string& introMessage,
                             const std::string& errorMessage, std::function<void(UserPermissionOutcome)> callback);

} // namespace Vexlings::Game::Utils::ExtensionMethods
