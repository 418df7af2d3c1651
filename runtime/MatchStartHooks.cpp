/*
 * Keeps one set of hooks in a function-local static, empty until registered, and tests each hook
 * before calling it.
 */
#include "runtime/MatchStartHooks.h"

#include <utility>

namespace Vexlings::Game::Utils {

namespace {

MatchStartHooks& Registered() {
    static MatchStartHooks hooks;
    return hooks;
}

} // namespace

void MatchStartHooks::Register(MatchStartHooks hooks) { Registered() = std::move(hooks); }

void MatchStartHooks::ShowMatchStartingPanel(std::int32_t opponentId, std::int32_t firstMatchOfTheStreak) {
    if (const auto& hook = Registered().ShowPanel) hook(opponentId, firstMatchOfTheStreak);
}

float MatchStartHooks::HideMatchStartingPanel(float timeToWait, bool destroy) {
    const auto& hook = Registered().HidePanel;
    // A registered hook's answer replaces the wait and is not added to it; without one, 1.5
    // seconds in gives 1.5 out.
    return hook ? hook(timeToWait, destroy) : timeToWait;
}

void MatchStartHooks::SlideTopBannerOut(float seconds) {
    if (const auto& hook = Registered().HideTopBanner) hook(seconds);
}

} // namespace Vexlings::Game::Utils
