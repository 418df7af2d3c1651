#include "utils/settings/Settings.h"

#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "utils/settings/GlobalSettings.h"

#include "base/errors/Exception.h"

namespace Vexlings {

std::shared_ptr<GlobalSettings> Settings::Global() {
    using Game::ApiProxy::AuthenticationManager;
    if (!AuthenticationManager::IsLoggedIn())
        throw vx::InvalidOperationException("Cannot access to Global Shared Settings when not logged in");
    return AuthenticationManager::LoggedInPlayer()->GlobalSettings;
}

} // namespace Vexlings
