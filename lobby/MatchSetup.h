#pragma once
// The match this device is preparing or playing; exactly one set-up is current at a time, and the
// menus, the battle and the lobby read the match through it.

#include "lobby/MatchSetupStatus.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"
#include "models/match/ScreenSide.h"
#include "runtime/routines/StepSequence.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Match;
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::ApiProxy {

class ChatManager;

class MatchSetup {
public:
    MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer);
    // The set-up of a match record: its players, id, kind and opponent.
    explicit MatchSetup(std::shared_ptr<Models::Match> match);
    // Its chat, when it has one, stops taking messages with it.
    ~MatchSetup();

    static std::shared_ptr<MatchSetup> Current();
    static void SetCurrent(std::shared_ptr<MatchSetup> setup);
    // The current match's id; none without a current set-up or before the match has an id.
    static std::optional<std::int32_t> Id();
    // Worked out at each read: with a battle controller, a replay, no set-up (not playing), an ended
    // game or playing; otherwise configuring while a set-up is current, else not playing.
    static MatchSetupStatus Status();
    // No set-up is current: a message that starts a match may be handled.
    static bool CanStartNewMatch();
    // The current set-up's chat, made on first use while the status allows one (configuring,
    // playing, ended, awaiting a rematch); none without a set-up or in any other status.
    static ChatManager* Chat();

    // The current set-up's left or right player; none without a current set-up.
    static std::shared_ptr<Models::Player> LeftPlayer();
    static std::shared_ptr<Models::Player> RightPlayer();

    // The current set-up's opponent type and match type; Invalid without a set-up.
    static Vexlings::Models::OpponentType OpponentType();
    static Vexlings::Models::MatchType MatchType();
    // The current set-up's count of re-simulations in a row; 0 without a set-up.
    static std::uint16_t ReSyncCount();
    // Back to 0, logged, when it was not 0.
    static void ResetReSyncCount();
    // Makes a new current set-up from the record and loads the battle again 0.05 s later (unscaled)
    // to play the match from its attacks; for a re-sync the count of re-simulations goes up by one.
    // ArgumentNullException "match" for none; InvalidOperationException while another match is on.
    static void ReplayMatch(std::shared_ptr<Models::Match> match, bool isResync);

    // Fetches the record of the set-up's match from the server again (never from a cache) and puts
    // it in place of the one held; a failure ends the routine with that failure and keeps the record.
    static Utils::Coroutines::StepSequence<bool> ReloadMatchDataFromServer(std::shared_ptr<MatchSetup> self);

    const std::shared_ptr<Models::Match>& Match() const noexcept { return _match; }
    void SetMatch(std::shared_ptr<Models::Match> match);
    std::uint16_t ReSyncCountOfSetup() const noexcept { return _reSyncCount; }
    void SetReSyncCount(std::uint16_t count) noexcept { _reSyncCount = count; }

    const std::shared_ptr<Models::Player>& Left() const noexcept { return _leftPlayer; }
    const std::shared_ptr<Models::Player>& Right() const noexcept { return _rightPlayer; }

    // The id of the match, once the server has given it one (set with the match record).
    std::optional<std::int32_t> MatchId;

    // The side this device plays itself as the computer opponent of a local match; none in a
    // match between people. Whoever sets up a match against the computer marks it: a player is
    // never taken for the computer because of a name it chose.
    std::optional<Models::ScreenSide> LocalAiSide;
    // The player of LocalAiSide; none when no side is the computer's.
    std::shared_ptr<Models::Player> LocalAiPlayer() const;
    // A match the computer plays against itself on this device (a demonstration or a benchmark):
    // both players count as the computer's, whatever LocalAiSide says.
    bool ComputerPlaysBothSides = false;

private:
    std::shared_ptr<Models::Player> _leftPlayer;
    std::shared_ptr<Models::Player> _rightPlayer;
    std::shared_ptr<Models::Match> _match;
    std::uint16_t _reSyncCount = 0;
    std::unique_ptr<ChatManager> _chat;
};

} // namespace Vexlings::Game::ApiProxy
