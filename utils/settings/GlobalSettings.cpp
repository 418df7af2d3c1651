/*
 * Turns a constant table of opponent profiles into shared player objects, and describes the
 * server-tuned settings by field name. The first call for the opponents builds all the players in
 * table order; later calls return the same objects. They start unfinished, with a level offset and
 * a colour-set id in fields that later take final values. The descriptor is likewise built once,
 * on first use.
 */
#include "utils/settings/GlobalSettings.h"

#include "models/player/Player.h"
#include "models/json/TypeDescriptor.h"

#include <string_view>

namespace Vexlings {

namespace {

using Models::AiChatPersonalities;

struct FakeOpponentProfile {
    std::string_view Name;
    std::int32_t MainColor;        // a colour-set id
    std::int32_t BannerId;
    std::int32_t ExperiencePoints; // a level offset from the logged-in player's level
    std::int32_t PortraitId;
    AiChatPersonalities ChatPersonality;
};

// The row order is the index order of the opponent table. A row beyond FakeOpponentCount would not
// compile, but a missing one would leave a profile with an empty name and zeros, so change the
// count along with the rows.
constexpr FakeOpponentProfile FakeOpponentProfiles[GlobalSettings::FakeOpponentCount] = {
    {"PebbleKnight", 1, 1, -2, 100, AiChatPersonalities::Sociable},
    {"Zorgath", 6, 1, 2, 201, AiChatPersonalities::Aggressive},
    {"mossy_mira", 2, 1, -3, 401, AiChatPersonalities::Shy},
    {"BlastQueen77", 9, 2, 0, 302, AiChatPersonalities::Sociable},
    {"TinyTrebuchet", 7, 1, 1, 402, AiChatPersonalities::Aggressive},
    {"Quillbert", 2, 1, -8, 902, AiChatPersonalities::Shy},
    {"NovaBrick", 8, 1, 3, 500, AiChatPersonalities::Sociable},
    {"Grumblewick", 5, 1, 2, 601, AiChatPersonalities::Aggressive},
    {"sly_otter", 3, 1, -8, 300, AiChatPersonalities::Shy},
    {"CaptainCrumble", 2, 1, -3, 702, AiChatPersonalities::Sociable},
    {"Fenna", 6, 1, -4, 601, AiChatPersonalities::Sociable},
    {"IronWhisker", 3, 2, -1, 800, AiChatPersonalities::Aggressive},
    {"Pipkin_42", 11, 2, 1, 231, AiChatPersonalities::Shy},
    {"LuckyLob", 4, 1, -4, 901, AiChatPersonalities::Sociable},
    {"Marrowmint", 10, 2, 3, 711, AiChatPersonalities::Sociable},
};

std::shared_ptr<Models::Player> MakeFakeOpponent(const FakeOpponentProfile& profile) {
    auto player = std::make_shared<Models::Player>();
    // Every profile is the online bot's, whichever match shows it.
    player->SetId(Models::Player::ONLINE_BOT_ID);
    player->SetName(std::string(profile.Name));
    player->ExperiencePoints = profile.ExperiencePoints;
    player->PortraitId = profile.PortraitId;
    player->MainColor = profile.MainColor;
    player->BannerId = profile.BannerId;
    player->BannerPole = Models::Rank::None;
    // Any season but Fall marks the profile as not yet completed, so the offset and the colour-set
    // id above still await conversion.
    player->AchievementSeason = Models::Season::Spring;
    player->ChatPersonality = profile.ChatPersonality;
    return player;
}

} // namespace

const GlobalSettings::FakeOpponentTable& GlobalSettings::FakeOpponents() {
    // Only the array is const: the players behind its pointers can be changed, and such a change
    // is seen by every holder.
    static const FakeOpponentTable opponents = [] {
        FakeOpponentTable table;
        for (std::size_t i = 0; i < FakeOpponentCount; ++i) table[i] = MakeFakeOpponent(FakeOpponentProfiles[i]);
        return table;
    }();
    return opponents;
}

const Models::TypeDescriptor& GlobalSettings::Describe() {
    using S = GlobalSettings;
    static const Models::TypeDescriptor descriptor = Models::TypeDescriptor::For<S>("GlobalSettings")
        .Field("StaticDataVersionAvailable", &S::StaticDataVersionAvailable)
        .Field("Fortress", &S::Fortress)
        .Field("Gameplay", &S::Gameplay)
        .Field("TimeBetweenManualAds", &S::TimeBetweenManualAds)
        .Build();
    return descriptor;
}

} // namespace Vexlings
