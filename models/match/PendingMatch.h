#pragma once
// A running match of the logged-in player, as the match-making screens list it.

#include <cstdint>
#include <memory>

#include "base/time/DateTime.h"
#include "models/match/IPlayedMatch.h"
#include "models/match/OpponentType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class PendingMatch : public VexlingsEntity, public IPlayedMatch {
public:
    bool IsYourTurn = false;
    vx::DateTime MatchExpiryTime;
    bool IsOpponentPlaying = false;
    // The player still has to collect this match's rewards.
    bool NeedsToBeRewarded = false;
    Models::OpponentType OpponentType = Models::OpponentType::Invalid;

    PendingMatch() = default;

    const std::shared_ptr<Player>& Opponent() const override { return _opponent; }
    void SetOpponent(std::shared_ptr<Player> opponent) override { _opponent = std::move(opponent); }
    const vx::DateTime& MatchStartTime() const override { return _matchStartTime; }
    void SetMatchStartTime(vx::DateTime time) override { _matchStartTime = time; }
    std::int32_t StartingMatchId() const override { return _startingMatchId; }
    void SetStartingMatchId(std::int32_t id) { _startingMatchId = id; }
    MatchType Type() const override { return _type; }
    void SetType(MatchType type) { _type = type; }

    // Minutes from now (UTC) to the expiry, plus the time the kind of opponent leaves to resume;
    // negative once past.
    double MinutesRemaining() const;
    bool IsExpired() const { return MinutesRemaining() < 0.0; }

    void AdjustTimezone(double hoursDifference) override;

    static const TypeDescriptor& Describe();

private:
    std::shared_ptr<Player> _opponent;
    vx::DateTime _matchStartTime;
    std::int32_t _startingMatchId = 0;
    MatchType _type = MatchType::Invalid;
};

} // namespace Vexlings::Models
