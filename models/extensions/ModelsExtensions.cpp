#include "models/extensions/ModelsExtensions.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"

#include <algorithm>

namespace Vexlings::Game::Utils::ModelsExtensions {

vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return vx::DateTime::UtcNow() - player->RegistrationDate;
}

bool IsTemporarilyFree(const Models::Race* race) {
    if (race == nullptr) throw vx::ArgumentNullException("race");
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    return player && std::find(player->FreeRacesIds.begin(), player->FreeRacesIds.end(), race->Id()) != player->FreeRacesIds.end();
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
