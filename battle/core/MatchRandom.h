#pragma once
// The battle controller's synchronised random numbers: one generator per match, seeded with the
// match id, so both devices of an online match draw the same sequence. Every draw is written to the
// match log, where a divergence between the two devices shows up.

#include "base/errors/SourceLocation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Vexlings::Game::Utils { class SeededRandom; }

namespace Vexlings::Game::Battlefield::Core {

class MatchRandom {
public:
    // The generator is made at the first draw, seeded with `matchId`.
    explicit MatchRandom(int matchId);
    // The given generator is used instead (a scripted sequence of draws).
    MatchRandom(int matchId, std::unique_ptr<Utils::SeededRandom> generator);
    // The seed is asked for at the first draw (the battle controller exists before its match id
    // is known); what `seed` throws reaches the drawing code.
    explicit MatchRandom(std::function<std::int32_t()> seed);
    ~MatchRandom();
    MatchRandom(const MatchRandom&) = delete;
    MatchRandom& operator=(const MatchRandom&) = delete;

    // The generator's next double times `max`, as single precision: a value in [0, max] (the
    // rounding to single precision may reach `max` itself). Logs the draw to the match log as
    // "Random requested by {0}. Generated value: {1:G9}". Main thread only.
    float Draw(float max, std::string_view callerDescription);
    float LastRandomNumber() const noexcept { return _lastRandomNumber; }

    // The generator of the battle controller that exists; none outside a battle. The battle
    // controller registers its own while it lives (a MatchRandom clears itself when destroyed);
    // a test may put a scripted one in its place.
    static MatchRandom* Current() noexcept;
    static void SetCurrent(MatchRandom* random) noexcept;

    // A draw of the current battle's generator; InvalidOperationException "Match Singleton cannot
    // be used outside Battlefield scene!" when no battle controller exists.
    static float GetRandomNumber(float max, vx::SourceLocation caller = vx::SourceLocation::current());

private:
    int _matchId = 0;
    std::function<std::int32_t()> _seed;
    std::unique_ptr<Utils::SeededRandom> _random;
    bool _initialized = false;
    float _lastRandomNumber = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
