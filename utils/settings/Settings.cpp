/*
 * Reads the rules through the current player on each call and caches nothing, so a shared_ptr kept
 * by a caller can outlast that player's login.
 */
#include "utils/settings/Settings.h"

#include "runtime/LoggedInPlayer.h"
#include "models/player/PlayerFull.h"
#include "utils/settings/GlobalSettings.h"

#include "base/errors/Exception.h"

namespace Vexlings {

std::shared_ptr<GlobalSettings> Settings::Global() {
    if (!::Vexlings::Game::Utils::LoggedInPlayer::IsSet())
        throw vx::InvalidOperationException("Cannot access to Global Shared Settings when not logged in");
    return ::Vexlings::Game::Utils::LoggedInPlayer::Get()->GlobalSettings;
}

} // namespace Vexlings
