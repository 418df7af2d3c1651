#include "battle/core/Match.h"

#include "battle/core/MatchRandom.h"
#include "battle/core/TurnDetails.h"
#include "lobby/MatchSetup.h"

#include "base/Exception.h"

namespace Vexlings::Game::Battlefield::Core {

Match::Match() = default;

// A copy is a controller of its own: it makes and registers its generator when it wakes.
Match::Match(const Match& other)
    : SingletonBehaviour(other), LeftOpponent(other.LeftOpponent), RightOpponent(other.RightOpponent),
      CurrentTurn(other.CurrentTurn), IsGameEnded(other.IsGameEnded) {}

Match::~Match() = default;

void Match::InitializeOnAwake() {
    _randomGenerator = std::make_unique<MatchRandom>([] { return MatchId(); });
    MatchRandom::SetCurrent(_randomGenerator.get());
}

void Match::HandleOnDestroy() {
    // The generator unregisters itself as it goes.
    _randomGenerator.reset();
}

std::int16_t Match::CurrentTurnNumber() {
    if (!IsCurrentlyInstanced()) return 0;
    const Match* match = Singleton();
    if (!match->CurrentTurn) return 0;
    const auto number = static_cast<std::int16_t>(match->CurrentTurn->TurnNumber);
    return match->IsGameEnded ? static_cast<std::int16_t>(number + 1) : number;
}

float Match::GetRandomNumber(float max, vx::SourceLocation caller) { return MatchRandom::GetRandomNumber(max, caller); }

float Match::LastRandomNumber() const noexcept { return _randomGenerator ? _randomGenerator->LastRandomNumber() : 0.0f; }

std::int32_t Match::MatchId() {
    const std::optional<std::int32_t> id = ApiProxy::MatchSetup::Id();
    if (!id) throw vx::InvalidOperationException("Nullable object must have a value.");
    return *id;
}

} // namespace Vexlings::Game::Battlefield::Core
