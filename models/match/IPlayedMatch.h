#pragma once
// A running or finished match of the logged-in player as the match-making screens list it.

#include <cstdint>
#include <memory>

#include "base/time/DateTime.h"
#include "models/ITimezoneDependent.h"
#include "models/match/MatchType.h"

namespace Vexlings::Models {

class Player;

class IPlayedMatch : public ITimezoneDependent {
public:
    virtual const std::shared_ptr<Player>& Opponent() const = 0;
    virtual void SetOpponent(std::shared_ptr<Player> opponent) = 0;
    virtual const vx::DateTime& MatchStartTime() const = 0;
    virtual void SetMatchStartTime(vx::DateTime time) = 0;
    virtual std::int32_t StartingMatchId() const = 0;
    virtual MatchType Type() const = 0;
};

} // namespace Vexlings::Models
