#pragma once
// What carries a match across scene changes before its set-up exists: the match whose record is
// being fetched, the first match of the streak of rematches, the record of the local match being
// started and the moment the match-starting panel may give way to the next scene. Shared by the
// set-up's state and its starts; main thread only.

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Match;
}

namespace Vexlings::Game::ApiProxy {

struct MatchSetupStatics {
    std::optional<std::int32_t> MatchIdToBeLoaded;
    std::optional<std::int32_t> FirstMatchOfTheStreak;
    std::shared_ptr<Models::Match> LastLocalMatch;
    // Unscaled seconds since start-up.
    double TimeToMoveToNextScene = 0.0;

    static MatchSetupStatics& Get();
};

} // namespace Vexlings::Game::ApiProxy
