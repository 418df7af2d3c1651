#pragma once
// A match the computer plays against itself on this device, chosen by one seed: the seed is the
// match's id (so its seeded generator and its terrain), picks the sample fortress of each side and
// seeds the engine's general generator that the AI's own choices draw from, so a seed gives the
// same match every time. The demonstration of the main job and the benchmarks play it.

#include "models/match/ScreenSide.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexlings::Models {
class Match;
}

namespace Vexlings::Game::ApiProxy {
class MatchSetup;
}

namespace Vexlings::Game::Battlefield::Core {

class Match;

class AiVsAiMatch {
public:
    static constexpr std::int32_t LEFT_PLAYER_ID = 1;
    static constexpr std::int32_t RIGHT_PLAYER_ID = 2;

    // What a played match came to, for a one-line report.
    struct Summary {
        int Turns = 0;
        // Damage each side received over the whole match, after-turn effects included.
        float LeftDamageReceived = 0.0f;
        float RightDamageReceived = 0.0f;
        // The winner's player name; empty while the match has none.
        std::string Winner;

        std::string ToString() const;
    };

    // The record of the seed's match: a local match against the computer (never reported to a
    // server) on the static data and fortresses of the cache, each in id order. Seed N puts the
    // N-th race on the left and the race half the races further on the right (so ten seeds play
    // every race on each side), a skin of each race's in turn, the weapons the race may use three
    // by three along the seeds (its own on its first fighter), the seed's own fortress on the left
    // and the next one on the right. A seed below 1 counts as 1. The left player plays first.
    static std::shared_ptr<Models::Match> Record(std::int32_t seed);
    // Makes both players of the set-up the computer's and seeds the engine's general generator.
    static void Begin(std::int32_t seed, ApiProxy::MatchSetup& setup);
    // Record, a current set-up made of it, Begin, and the battle scene loaded ("Battlefield").
    static void Start(std::int32_t seed);

    static Summary Summarize(const Match& match);
};

} // namespace Vexlings::Game::Battlefield::Core
