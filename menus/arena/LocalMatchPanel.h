#pragma once
// Starts a match on this device, against the computer or a second person sharing it: either the
// selection scenes run for each side (manual set-up) or both sides are drawn at random from what the
// player owns and the battle starts at once.

#include "models/match/MatchType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexlings::Models {
class Match;
class Race;
}

namespace Vexlings::Game::Menu {

class LocalMatchPanel {
public:
    // Starts the local match; a failure is logged and nothing is left running.
    static void PlayLocal(bool twoPlayers, bool manualSetup, Models::MatchType rulesType);
    // A complete match of two randomly drawn sides for the logged-in player, ready to start.
    static std::shared_ptr<Models::Match> BuildRandomMatch(bool twoPlayers, Models::MatchType rulesType);
    // The right side's race: drawn among the races other than the left side's; with no other race
    // the left side's race is shared rather than drawn for ever.
    static std::shared_ptr<Models::Race> DrawOtherRace(const std::vector<std::shared_ptr<Models::Race>>& races,
                                                       std::int32_t leftRaceId);
};

} // namespace Vexlings::Game::Menu
