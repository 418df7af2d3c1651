#include "lobby/MatchSetup.h"

#include "models/player/Player.h"

#include <utility>

namespace Vexlings::Game::ApiProxy {

namespace {
// Main thread only.
std::shared_ptr<MatchSetup>& CurrentSlot() {
    static std::shared_ptr<MatchSetup> current;
    return current;
}
} // namespace

MatchSetup::MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer)
    : _leftPlayer(std::move(leftPlayer)), _rightPlayer(std::move(rightPlayer)) {}

std::shared_ptr<MatchSetup> MatchSetup::Current() { return CurrentSlot(); }

void MatchSetup::SetCurrent(std::shared_ptr<MatchSetup> setup) { CurrentSlot() = std::move(setup); }

std::optional<std::int32_t> MatchSetup::Id() {
    const auto& current = CurrentSlot();
    return current ? current->MatchId : std::nullopt;
}

std::shared_ptr<Models::Player> MatchSetup::LeftPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_leftPlayer : nullptr;
}

std::shared_ptr<Models::Player> MatchSetup::RightPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_rightPlayer : nullptr;
}

std::shared_ptr<Models::Player> MatchSetup::LocalAiPlayer() const {
    if (!LocalAiSide) return nullptr;
    return *LocalAiSide == Models::ScreenSide::LeftSide ? _leftPlayer : _rightPlayer;
}

} // namespace Vexlings::Game::ApiProxy
