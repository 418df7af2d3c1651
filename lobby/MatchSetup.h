#pragma once
// The match this device is preparing or playing; exactly one set-up is current at a time, and the
// menus, the battle and the lobby read the match through it.

#include "lobby/MatchSetupStatus.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"
#include "models/match/ScreenSide.h"
#include "runtime/routines/StepSequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Match;
class Player;
class RankedStatus;
} // namespace Vexlings::Models

namespace Vexlings::Models::Proxy::BinaryMessages {
class MatchCreationMessage;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::ApiProxy {

class ChatManager;
class OpponentSetup;

class MatchSetup {
public:
    MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer);
    // The set-up of a match record: its players, id, kind and opponent.
    explicit MatchSetup(std::shared_ptr<Models::Match> match);
    // Its chat, when it has one, stops taking messages with it.
    ~MatchSetup();

    static std::shared_ptr<MatchSetup> Current();
    // Replaces the current set-up: the previous one is cleared with force (its chat let go, the
    // match waiting to be loaded forgotten) and the change logged; the same object changes nothing.
    static void SetCurrent(std::shared_ptr<MatchSetup> setup);
    // The match whose record is being fetched while it loads; otherwise the current match's id
    // (none without a current set-up or before the match has an id).
    static std::optional<std::int32_t> Id();
    // Worked out at each read, first rule first: a record being fetched; with a battle controller,
    // a replay, no set-up (not playing), a rematch awaited, an ended game or playing; otherwise
    // configuring while a set-up is current, else not playing.
    static MatchSetupStatus Status();
    // No set-up is current, or the current one awaits a rematch: a message that starts a match may
    // be handled.
    static bool CanStartNewMatch();
    // The first match of the streak of rematches: as the start message gave it, else the current
    // match's starting id, else Id.
    static std::optional<std::int32_t> FirstMatchOfTheStreak();
    // Drops the current set-up in the main menu or the ranked scene, or with `forceClearing`; in
    // other scenes only a chat whose status no longer allows it goes.
    static void ClearMatchSetup(bool forceClearing);
    // InvalidOperationException while another match loads, is configured or played, or for an older
    // match after one has ended; nothing for the same match, a newer one, or while not playing.
    static void ThrowExceptionIfAnotherOneIsBeingPlayed(std::int32_t matchId);
    // From now on the current set-up awaits a rematch (the next match found is accepted while it is
    // still current); with `callServers` the server is asked for the rematch ("match/rematch").
    static void AskForRematch(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, bool callServers);
    bool IsExpectingRematch() const noexcept { return _isExpectingRematch; }
    // The player abandons the current match from the menus: the server hears of it ("match/{0}/abort")
    // for a match against someone elsewhere, the run of consecutive matches ends and the set-up goes.
    static void ResignCurrentMatch();
    // The player of the current match who is not the logged-in one; none without a set-up.
    static std::shared_ptr<Models::Player> RemoteOpponent();
    static bool IsPlayingWithAFriendUponInvite();
    // For a ranked match, the logged-in player's standing as it was when the match was set up.
    std::shared_ptr<Models::RankedStatus> InitialRankedStatus;

    // Where a start finds the match record: it delivers the record to the handler, or fails it.
    using MatchLoader = std::function<void(std::shared_ptr<Battlefield::GUI::Callbacks<std::shared_ptr<Models::Match>>>)>;
    using StartMessage = std::shared_ptr<Models::Proxy::BinaryMessages::MatchCreationMessage>;
    // A match the server found: its record is fetched afresh (the cached one dropped first).
    static void StartNewOnlineMatch(StartMessage message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // An interrupted match taken up again: the record comes from "match/resume".
    static void ResumeMatch(StartMessage message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // A match made on this device: its record is at hand, so the set-up is made before this returns.
    static void StartNewLocalMatch(std::shared_ptr<Models::Match> match);
    // A new local match record (ids drawn below 0) of the logged-in player, on the left, against
    // `secondPlayer`; with `randomAssignments` it is ready to start and goes straight to the battle.
    static std::shared_ptr<Models::Match> StartNewLocalMatch(std::shared_ptr<Models::Player> secondPlayer,
                                                             Vexlings::Models::MatchType matchType,
                                                             Vexlings::Models::OpponentType opponentType, bool randomAssignments);
    // Every start: the guard, the match recorded as loading, the match-starting panel for its
    // minimum time (3.5 s online or while the record is unknown, 1.5 s local, none for a tutorial,
    // debugging or re-simulated match), then the loader; its record makes the new set-up, its
    // failure hides the panel and forgets the match waiting to be loaded.
    static void StartMatch(StartMessage message, MatchLoader matchLoader, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // The record arrived: it becomes the current set-up, and once the panel's time is over the race
    // and skin scene loads, or the battle for random picks and matches already configured.
    static void ConfigureNewMatch(std::shared_ptr<Models::Match> match);
    // The panel's minimum time for a match whose record is `known` (none: not known yet).
    static float MinimumPanelTime(const Models::Match* known);

    // The logged-in player's side and the other one, made when a start configures the match; none
    // for a record without both compositions.
    OpponentSetup* MainOpponent() const noexcept { return _mainOpponent.get(); }
    OpponentSetup* SecondOpponent() const noexcept { return _secondOpponent.get(); }
    // The side the selection scenes configure now.
    OpponentSetup* CurrentOpponentToConfigure() const noexcept { return _toConfigure; }
    void SetCurrentOpponentToConfigure(OpponentSetup* side) noexcept { _toConfigure = side; }
    // The current set-up's side being configured; InvalidOperationException without a current set-up.
    static OpponentSetup& Config();
    // The current set-up's chat, made on first use while the status allows one (configuring,
    // playing, ended, awaiting a rematch); none without a set-up or in any other status.
    static ChatManager* Chat();
    // The chat exists and has someone to talk to.
    static bool IsChatAvailable();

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

    // The opponent has confirmed his choices for this match (his banner then tells the player to
    // hurry up).
    bool OpponentMatchConfigurationConfirmed = false;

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
    // The two sides of the record; the other side is local unless the opponent is online.
    void MakeSides();

    std::shared_ptr<Models::Player> _leftPlayer;
    std::shared_ptr<Models::Player> _rightPlayer;
    std::shared_ptr<Models::Match> _match;
    std::uint16_t _reSyncCount = 0;
    std::unique_ptr<ChatManager> _chat;
    bool _isExpectingRematch = false;
    std::unique_ptr<OpponentSetup> _mainOpponent;
    std::unique_ptr<OpponentSetup> _secondOpponent;
    OpponentSetup* _toConfigure = nullptr;
};

} // namespace Vexlings::Game::ApiProxy
