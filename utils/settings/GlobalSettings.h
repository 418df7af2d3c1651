#pragma once
// Game rules tuned on the server and delivered with the logged-in player's record, and the
// built-in opponent profiles that stand in for people in matches against the online bot.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/time/TimeSpan.h"
#include "models/settings/FortressSettings.h"
#include "utils/settings/GameplaySettings.h"

namespace Vexlings::Models {
class Player;
class TypeDescriptor;
}

namespace Vexlings {

class GlobalSettings {
public:
    // Marks the members the server takes from its web configuration; nothing in the client reads it.
    struct ReadFromWebConfigAttribute {};

    static constexpr std::size_t FakeOpponentCount = 15;
    using FakeOpponentTable = std::array<std::shared_ptr<Models::Player>, FakeOpponentCount>;

    // Carried, not read by the client.
    std::int64_t StaticDataVersionAvailable = 0;
    FortressSettings Fortress;
    GameplaySettings Gameplay;
    // Read from the web configuration (ReadFromWebConfigAttribute); in JSON the text [d.]hh:mm:ss[.fffffff].
    vx::TimeSpan TimeBetweenManualAds;

    // The profiles in their fixed order, created on first use and shared by every match of the
    // process. ExperiencePoints holds a level offset and MainColor a colour-set id until the lobby
    // client completes a profile in place (AchievementSeason Fall marks a completed one). Main
    // thread only.
    static const FakeOpponentTable& FakeOpponents();

    static const Models::TypeDescriptor& Describe();
};

} // namespace Vexlings
