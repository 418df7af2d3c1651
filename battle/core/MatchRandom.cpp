#include "battle/core/MatchRandom.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/Debug.h"
#include "runtime/MatchLogger.h"
#include "utils/SeededRandom.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {

namespace {

MatchRandom* g_current = nullptr;

// "Type.Method:line" of the code that asked for a draw.
std::string DescribeCaller(const std::source_location& caller) {
    std::string_view name = caller.function_name();
    if (const auto paren = name.find('('); paren != std::string_view::npos) name = name.substr(0, paren);
    if (const auto space = name.rfind(' '); space != std::string_view::npos) name = name.substr(space + 1);
    std::size_t start = 0;
    if (const std::size_t last = name.rfind("::"); last != std::string_view::npos && last > 0) {
        const std::size_t previous = name.rfind("::", last - 1);
        start = previous == std::string_view::npos ? 0 : previous + 2;
    }
    std::string text;
    const std::string_view kept = name.substr(start);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == ':' && i + 1 < kept.size() && kept[i + 1] == ':') {
            text += '.';
            ++i;
        } else {
            text += kept[i];
        }
    }
    return text + ":" + std::to_string(caller.line());
}

} // namespace

MatchRandom::MatchRandom(int matchId) : _matchId(matchId) {}

MatchRandom::MatchRandom(int matchId, std::unique_ptr<Utils::SeededRandom> generator)
    : _matchId(matchId), _random(std::move(generator)) {}

MatchRandom::~MatchRandom() {
    if (g_current == this) g_current = nullptr;
}

float MatchRandom::Draw(float max, std::string_view callerDescription) {
    if (!_initialized) {
        if (!_random) _random = std::make_unique<Utils::SeededRandom>(_matchId);
        _initialized = true;
        const std::string line = vx::Format("Match Random initialized with seed: {0}", _matchId);
        Engine::Debug::Log(line);
        Utils::MatchLogger::Log(line);
    }
    _lastRandomNumber = static_cast<float>(_random->NextDouble() * max);
    Utils::MatchLogger::Log(
        vx::Format("Random requested by {0}. Generated value: {1:G9}", callerDescription, _lastRandomNumber));
    return _lastRandomNumber;
}

MatchRandom* MatchRandom::Current() noexcept { return g_current; }

void MatchRandom::SetCurrent(MatchRandom* random) noexcept { g_current = random; }

float MatchRandom::GetRandomNumber(float max, std::source_location caller) {
    if (!g_current) throw vx::InvalidOperationException("Match Singleton cannot be used outside Battlefield scene!");
    return g_current->Draw(max, DescribeCaller(caller));
}

} // namespace Vexlings::Game::Battlefield::Core
