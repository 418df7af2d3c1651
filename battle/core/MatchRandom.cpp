/*
 * Seeds a generator lazily and hands out logged draws from it, either directly or through a global
 * pointer to the current instance. That pointer owns nothing: it is cleared by the destructor of
 * the instance it names or by the engine loop's reset hook.
 */
#include "battle/core/MatchRandom.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/extensions/SeededRandom.h"

#include <mutex>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

namespace {

MatchRandom* g_current = nullptr;

} // namespace

MatchRandom::MatchRandom(int matchId) : _matchId(matchId) {}

MatchRandom::MatchRandom(int matchId, std::unique_ptr<Utils::SeededRandom> generator)
    : _matchId(matchId), _random(std::move(generator)) {}

MatchRandom::MatchRandom(std::function<std::int32_t()> seed) : _seed(std::move(seed)) {}

MatchRandom::~MatchRandom() {
    // Destroying an older instance after a newer one was made current must leave the newer one in
    // place.
    if (g_current == this) g_current = nullptr;
}

float MatchRandom::Draw(float max, std::string_view callerDescription) {
    if (!_initialized) {
        // If the seed callback throws, `_initialized` is still false and the next draw asks again.
        // With a supplied generator, `_matchId` is just the number logged.
        if (_seed) _matchId = _seed();
        if (!_random) _random = std::make_unique<Utils::SeededRandom>(_matchId);
        _initialized = true;
        const std::string line = vx::Format("Match Random initialized with seed: {0}", _matchId);
        Engine::Debug::Log(line);
        Utils::MatchLogger::Log(line);
    }
    // Each call consumes one double, even when `max` is 0, so a draw made on one device alone
    // shifts all its later values. With 0.25 from the generator and `max` 8, the result is 2.
    _lastRandomNumber = static_cast<float>(_random->NextDouble() * max);
    Utils::MatchLogger::Log(
        vx::Format("Random requested by {0}. Generated value: {1:G9}", callerDescription, _lastRandomNumber));
    return _lastRandomNumber;
}

MatchRandom* MatchRandom::Current() noexcept { return g_current; }

void MatchRandom::SetCurrent(MatchRandom* random) noexcept {
    // A run torn down without its battle controller's clean-up leaves no generator behind.
    static std::once_flag resetHook;
    std::call_once(resetHook, [] { Engine::Loop::AddResetHook([] { g_current = nullptr; }); });
    g_current = random;
}

float MatchRandom::GetRandomNumber(float max, vx::SourceLocation caller) {
    if (!g_current) throw vx::InvalidOperationException("Match Singleton cannot be used outside Battlefield scene!");
    return g_current->Draw(max, Utils::CallbacksExtensions::GetCallerMethodDescription(false, caller));
}

} // namespace Vexlings::Game::Battlefield::Core
