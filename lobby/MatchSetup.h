#pragma once
// The match this device is preparing or playing; exactly one set-up is current at a time, and the
// menus, the battle and the lobby read the match through it.

#include "models/match/ScreenSide.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::ApiProxy {

class MatchSetup {
public:
    MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer);

    static std::shared_ptr<MatchSetup> Current();
    static void SetCurrent(std::shared_ptr<MatchSetup> setup);
    // The current match's id; none without a current set-up or before the match has an id.
    static std::optional<std::int32_t> Id();

    // The current set-up's left or right player; none without a current set-up.
    static std::shared_ptr<Models::Player> LeftPlayer();
    static std::shared_ptr<Models::Player> RightPlayer();

    const std::shared_ptr<Models::Player>& Left() const noexcept { return _leftPlayer; }
    const std::shared_ptr<Models::Player>& Right() const noexcept { return _rightPlayer; }

    // The id of the match, once the server has given it one.
    std::optional<std::int32_t> MatchId;

    // The side this device plays itself as the computer opponent of a local match; none in a
    // match between people. Whoever sets up a match against the computer marks it: a player is
    // never taken for the computer because of a name it chose.
    std::optional<Models::ScreenSide> LocalAiSide;
    // The player of LocalAiSide; none when no side is the computer's.
    std::shared_ptr<Models::Player> LocalAiPlayer() const;

private:
    std::shared_ptr<Models::Player> _leftPlayer;
    std::shared_ptr<Models::Player> _rightPlayer;
};

} // namespace Vexlings::Game::ApiProxy
