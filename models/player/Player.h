#pragma once
// A player as the others see him: profile and appearance. Opponents, friends, the online bot and
// the local AI are Players; the JSON reader keeps one Player object per player id.

#include <cstdint>
#include <string_view>

#include "models/player/AiChatPersonalities.h"
#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Player : public VexlingsEntity {
public:
    // The server's online bot account, which stands in for a person.
    static constexpr std::int32_t ONLINE_BOT_ID = 235;
    static constexpr std::string_view ONLINE_BOT_NAME = "ONLINE_BOT";

    std::int32_t ExperiencePoints = 0;
    std::int32_t PortraitId = 0;
    std::int32_t MainColor = 0;
    std::int32_t SecondaryColor = 0;
    std::int32_t BannerId = 0;
    Rank BannerPole = Rank::None;
    Season AchievementSeason = Season::Spring;
    // The year of the best ranked achievement, as year minus 2000.
    std::uint8_t AchievementYear = 0;
    std::uint8_t AchievementDivision = 0;
    // In memory only.
    AiChatPersonalities ChatPersonality = AiChatPersonalities::None;

    Player() = default;

    bool IsOnlineBot() const noexcept { return Id() == ONLINE_BOT_ID; }

    // Takes every member of the JSON form from another record of the same player.
    void CopyDataFrom(const Player& other);

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
