#pragma once
// A recorded match played again headless: the match record as the backend stores it (players,
// compositions with their fortress designs, the attacks performed) is read from a file, made the
// current match set-up and played on this device for both sides, each side's recorded operator
// performing its attacks turn after turn, until the match ends. The caller drives the frames.

#include "models/match/ScreenSide.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Models {
class Match;
}

namespace Vexlings::Game::Utils {
class MatchLogger;
}

namespace Vexlings::Game::Battlefield::Core {

class RecordedMatch {
public:
    // What the end of a played match shows.
    struct Outcome {
        bool Ended = false;
        // Turns played, the last one included.
        std::size_t Turns = 0;
        // The damage each side received over the whole match, to its animals and its fortress.
        float LeftDamageReceived = 0.0f;
        float RightDamageReceived = 0.0f;
        double TotalDamage = 0.0;
        std::optional<Models::ScreenSide> Winner;
        std::string WinnerName;
    };

    // The most a recorded match's file may hold: a match with both fortresses is a few hundred
    // kilobytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // The record of the file; an InvalidOperationException naming the file when it is no regular
    // file (a pipe, a device) or larger than kMaxFileBytes, cannot be read, is no match record, or
    // fails the check of Parse.
    static std::shared_ptr<Models::Match> Read(const std::filesystem::path& file);
    // The record of the text, checked against itself before any of it is played: both players,
    // both compositions and attacks; every attack of a known type, by a player of the match, for a
    // turn from 1 on, a shot with a known animal; every element of the fortresses of a known type,
    // with an id of its own, joints linking elements of the same design, animals of a known type;
    // every number finite. An InvalidOperationException naming `name` and the field otherwise.
    static std::shared_ptr<Models::Match> Parse(std::string_view text, const std::string& name);
    // Once the static data are loaded: the races, skins, weapons, blocks and joints the record
    // names exist; an InvalidOperationException naming `name`, the field and the id otherwise.
    static void CheckAgainstStaticData(const Models::Match& record, const std::string& name);

    // A copy of the record to be played on this device for both sides, whoever played it first
    // (an online match included): no server is asked for anything.
    static std::shared_ptr<Models::Match> PlayedHere(const Models::Match& record);

    // Makes the record the current match set-up, starts its match log (so it holds the battle from
    // its first line) and asks for the battle scene; it loads at the end of the next frame. The
    // battle scene must be registered (BattlefieldScene).
    static std::shared_ptr<Utils::MatchLogger> Start(std::shared_ptr<Models::Match> record);

    // Whether the battle has ended and raised GameEnded for the end-of-match display.
    static bool IsOver();
    // Whether the battle went into its error state, from which it never ends.
    static bool IsInError();

    // The outcome of the current battle; not Ended when there is none or it has not ended yet.
    static Outcome CurrentOutcome();

    // The lines of a match log up to the line that closes the match, which is the part every run of
    // the same record writes alike (what comes after depends on how long the caller kept running).
    static std::vector<std::string> LinesToTheEnd(const std::vector<std::string>& lines);
};

} // namespace Vexlings::Game::Battlefield::Core
