/*
 * Hands out the global settings held by the logged-in player; without a login it throws an
 * invalid-operation error, so callers must make sure of the login first.
 */
#include "utils/Settings.h"

#include "backend/AuthenticationManager.h"
#include "models/PlayerFull.h"
#include "utils/GlobalSettings.h"

#include "base/Exception.h"

namespace Vexlings {

std::shared_ptr<GlobalSettings> Settings::Global() {
    using Game::ApiProxy::AuthenticationManager;
    if (!AuthenticationManager::IsLoggedIn())
        throw vx::InvalidOperationException("Cannot access to Global Shared Settings when not logged in");
    return AuthenticationManager::LoggedInPlayer()->GlobalSettings;
}

} // namespace Vexlings
