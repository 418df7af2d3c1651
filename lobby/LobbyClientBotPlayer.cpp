// The online bot's profile for a match, completed from the built-in table at its first use.

#include "lobby/LobbyClient.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/ColorSet.h"
#include "utils/settings/GlobalSettings.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

namespace {

std::int32_t ChooseMatchId(std::optional<std::int32_t> matchId) {
    if (matchId) return *matchId;
    if (const auto setup = MatchSetup::Current(); setup && setup->Match()) return setup->Match()->StartingMatchId;
    if (const auto first = Battlefield::Core::Match::SubsequentMatches().FirstMatchId) return *first;
    return 0;
}

// Once per profile: the server's bot id, a level near the logged-in player's and real colours in
// place of the table's level offset and colour-set id. A missing colour set fails here, before the
// profile is marked complete, so a later call can try again.
void Complete(Models::Player& profile) {
    const auto player = AuthenticationManager::LoggedInPlayer();
    const int playerLevel = player ? player->Level() : 1;
    const int level = std::max(2, profile.ExperiencePoints + std::min(playerLevel, 85));
    const auto colors = Models::Caching::Cache::Manager().Get<Models::ColorSet>(profile.MainColor);
    profile.MainColor = colors->MainColor;
    profile.SecondaryColor = colors->SecondaryColor;
    profile.ExperiencePoints = Models::Player::LevelToXp(static_cast<std::int16_t>(level));
    profile.SetId(Models::Player::ONLINE_BOT_ID);
    profile.AchievementSeason = Models::Season::Fall;
}

} // namespace

std::shared_ptr<Models::Player> LobbyClient::GetBotPlayer(std::optional<std::int32_t> matchId) {
    const auto& profiles = GlobalSettings::FakeOpponents();
    const std::int32_t id = ChooseMatchId(matchId);
    const auto count = static_cast<std::int64_t>(profiles.size());
    const auto index = static_cast<std::size_t>(((static_cast<std::int64_t>(id) % count) + count) % count);
    const std::shared_ptr<Models::Player>& profile = profiles[index];
    if (profile->AchievementSeason == Models::Season::Spring) Complete(*profile);
    return profile;
}

} // namespace Vexlings::Game::ApiProxy
