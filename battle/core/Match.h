#pragma once
// The battle controller: the service that runs a match between its two sides. It lives in the
// battle scene only; while it exists a battle is running, and the match's synchronised random
// numbers are drawn from its generator.

#include "battle/core/Opponent.h"
#include "runtime/SingletonBehaviour.h"

#include "base/ObjectRef.h"
#include "base/SourceLocation.h"

#include <cstdint>
#include <memory>

namespace Vexlings::Game::Battlefield::Core {

class MatchRandom;
struct TurnDetails;

class Match : public Utils::SingletonBehaviour<Match> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    Match();
    Match(const Match& other);
    ~Match() override;

    vx::ObjectRef<Opponent> LeftOpponent;
    vx::ObjectRef<Opponent> RightOpponent;

    // The turn being played; none before the first turn.
    std::shared_ptr<TurnDetails> CurrentTurn;
    bool IsGameEnded = false;

    // 0 without a battle controller or a current turn; otherwise the current turn's number, plus 1
    // once the match has ended.
    static std::int16_t CurrentTurnNumber();

    // The match's synchronised random number in [0, max): see MatchRandom. InvalidOperationException
    // "Match Singleton cannot be used outside Battlefield scene!" without a battle controller.
    static float GetRandomNumber(float max, vx::SourceLocation caller = vx::SourceLocation::current());
    // The last number drawn from this match's generator (0 before the first draw).
    float LastRandomNumber() const noexcept;

    // The current match set-up's id; InvalidOperationException when no match is set up.
    static std::int32_t MatchId();

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    // Made at wake and registered as the battle's generator while this controller lives; its
    // numbers are seeded with the match id at the first draw, so both devices draw alike.
    std::unique_ptr<MatchRandom> _randomGenerator;
};

} // namespace Vexlings::Game::Battlefield::Core
