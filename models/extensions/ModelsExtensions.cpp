#include "models/extensions/ModelsExtensions.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "backend/AuthenticationManager.h"
#include "lobby/MatchSetup.h"
#include "models/VexlingsEntity.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"

#include <algorithm>
#include <typeinfo>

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

bool IsPlayingThisMatch(const Models::Player* player, std::optional<std::int32_t> matchId) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    if (player->IsOnlineBot()) return true;
    if (!matchId) matchId = ApiProxy::MatchSetup::Id();
    if (!matchId) return false;
    if (player->Status() == PlayerStatus::WatchingReplay) return false;
    const std::optional<std::int32_t> playing = player->MatchId();
    return playing.has_value() && *playing == *matchId;
}

bool IsSameEntity(const Models::VexlingsEntity* mainEntity, const Models::VexlingsEntity* comparedEntity) {
    if (!mainEntity || !comparedEntity) return false;
    return typeid(*mainEntity) == typeid(*comparedEntity) && mainEntity->Id() == comparedEntity->Id();
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
