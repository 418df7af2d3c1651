#pragma once
// A recorded match played again headless: the match record as the backend stores it (players,
// compositions with their fortress designs, the attacks performed) is read from a file, made the
// current match set-up and played on this device for both sides, each side's recorded operator
// performing its attacks turn after turn, until the match ends. The caller drives the frames.

#include "models/match/ScreenSide.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

    // The record of the file; an InvalidOperationException naming the file when it cannot be read,
    // is no match record, or lacks players, compositions or attacks.
    static std::shared_ptr<Models::Match> Read(const std::filesystem::path& file);

    // A copy of the record to be played on this device for both sides, whoever played it first
    // (an online match included): no server is asked for anything.
    static std::shared_ptr<Models::Match> PlayedHere(const Models::Match& record);

    // Makes the record the current match set-up, starts its match log (so it holds the battle from
    // its first line) and asks for the battle scene; it loads at the end of the next frame. The
    // battle scene must be registered (BattlefieldScene).
    static std::shared_ptr<Utils::MatchLogger> Start(std::shared_ptr<Models::Match> record);

    // Whether the battle has ended and raised GameEnded for the end-of-match display.
    static bool IsOver();

    // The outcome of the current battle; not Ended when there is none or it has not ended yet.
    static Outcome CurrentOutcome();

    // The lines of a match log up to the line that closes the match, which is the part every run of
    // the same record writes alike (what comes after depends on how long the caller kept running).
    static std::vector<std::string> LinesToTheEnd(const std::vector<std::string>& lines);
};

} // namespace Vexlings::Game::Battlefield::Core
