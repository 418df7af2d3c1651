/*
 * Swaps the current match generator for one that counts its samples, and puts the former one back
 * on destruction. Each constructor gives the generator to a MatchRandom, which owns it, and keeps
 * a plain pointer for reading the count.
 */
#include "tests/support/battle/MatchDraws.h"

#include "battle/core/MatchRandom.h"
#include "utils/extensions/SeededRandom.h"

#include <optional>

namespace Vexlings::Testing {

class MatchDraws::Generator final : public Game::Utils::SeededRandom {
public:
    explicit Generator(std::int32_t seed) : SeededRandom(seed) {}
    explicit Generator(std::vector<double> samples) : _script(std::move(samples)) {}

    int count = 0;

protected:
    double Sample() override {
        ++count;
        if (!_script) return SeededRandom::Sample();
        // An empty script gives 0 for each draw; without this check, size() - 1 below would wrap
        // around.
        if (_script->empty()) return 0.0;
        // With the script 0.2, 0.7 the draws are 0.2, 0.7, 0.7 and so on, as the index stops at 1.
        const double value = (*_script)[std::min(_next, _script->size() - 1)];
        ++_next;
        return value;
    }

private:
    std::optional<std::vector<double>> _script;
    std::size_t _next = 0;
};

MatchDraws::MatchDraws(std::int32_t seed) {
    auto generator = std::make_unique<Generator>(seed);
    _generator = generator.get();
    _random = std::make_unique<Game::Battlefield::Core::MatchRandom>(seed, std::move(generator));
    _previous = Game::Battlefield::Core::MatchRandom::Current();
    Game::Battlefield::Core::MatchRandom::SetCurrent(_random.get());
}

MatchDraws::MatchDraws(std::vector<double> samples) {
    auto generator = std::make_unique<Generator>(std::move(samples));
    _generator = generator.get();
    _random = std::make_unique<Game::Battlefield::Core::MatchRandom>(0, std::move(generator));
    _previous = Game::Battlefield::Core::MatchRandom::Current();
    Game::Battlefield::Core::MatchRandom::SetCurrent(_random.get());
}

MatchDraws::~MatchDraws() {
    // Restores only while its own generator is current, so one set later is not overwritten.
    if (Game::Battlefield::Core::MatchRandom::Current() == _random.get())
        Game::Battlefield::Core::MatchRandom::SetCurrent(_previous);
}

int MatchDraws::Count() const { return _generator->count; }

std::vector<double> MatchDraws::SamplesOf(std::int32_t seed, int count) {
    // A fresh generator, so the samples start from the seed's first.
    Game::Utils::SeededRandom random(seed);
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) samples.push_back(random.NextDouble());
    return samples;
}

} // namespace Vexlings::Testing
