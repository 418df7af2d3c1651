#pragma once
// The match's generator replaced for a test: the draws of a generator seeded with a known match id,
// or of a script of samples, counted. It puts itself in place of the battle's generator while it
// lives; make it inside the test body so that it goes before the battle does.

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {
class MatchRandom;
}

namespace Vexlings::Testing {

class MatchDraws {
public:
    // The draws of a match whose id is `seed`.
    explicit MatchDraws(std::int32_t seed);
    // The samples in [0, 1) in order (a draw of max m gives sample × m); past the end of the script
    // the last sample repeats.
    explicit MatchDraws(std::vector<double> samples);
    ~MatchDraws();
    MatchDraws(const MatchDraws&) = delete;
    MatchDraws& operator=(const MatchDraws&) = delete;

    // The draws made so far.
    int Count() const;
    // The samples the next draws would take (for a seeded generator), without consuming them.
    static std::vector<double> SamplesOf(std::int32_t seed, int count);

private:
    class Generator;
    Generator* _generator = nullptr;
    std::unique_ptr<Game::Battlefield::Core::MatchRandom> _random;
    Game::Battlefield::Core::MatchRandom* _previous = nullptr;
};

} // namespace Vexlings::Testing
