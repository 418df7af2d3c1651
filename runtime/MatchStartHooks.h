#pragma once
// What the start of a match asks of the menus above the lobby: the match-starting panel shown for
// the opponent and hidden (it answers the delay before the next scene may load), and the top
// banner slid out before a match that goes straight to the battle. The menus register the answers
// at start-up; without them nothing shows and the panel's delay is the wait alone.

#include <cstdint>
#include <functional>

namespace Vexlings::Game::Utils {

struct MatchStartHooks {
    std::function<void(std::int32_t opponentId, std::int32_t firstMatchOfTheStreak)> ShowPanel;
    std::function<float(float timeToWait, bool destroy)> HidePanel;
    std::function<void(float seconds)> HideTopBanner;

    // Replaces the registered hooks. Main thread.
    static void Register(MatchStartHooks hooks);
    static void ShowMatchStartingPanel(std::int32_t opponentId, std::int32_t firstMatchOfTheStreak);
    // The delay the caller waits before changing the scene.
    static float HideMatchStartingPanel(float timeToWait, bool destroy);
    static void SlideTopBannerOut(float seconds);
};

} // namespace Vexlings::Game::Utils
