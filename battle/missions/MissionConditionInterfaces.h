#pragma once
// What a mission condition can say about a match, one interface a question: can the mission
// progress at all, does this turn count, which damage counts, does the mission still hold at the
// end, and what progress a turn or the end adds. A condition implements any subset; the tracker
// reaches its conditions only through these.

#include "battle/core/MatchStatuses.h"

#include "base/types/Event.h"

namespace Vexlings::Game::Battlefield::Core {
class TotalDamage;
class TurnDetails;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Missions {

class IMatchPrecondition {
public:
    virtual ~IMatchPrecondition() = default;
    virtual bool SatisfiesMatchPreconditions() const = 0;
};

class ITurnCondition {
public:
    virtual ~ITurnCondition() = default;
    // The condition counts only what the attack itself does, not the after-turn effects.
    virtual bool ExcludeEndTurnEffects() const = 0;
    virtual bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const = 0;
};

class IDamageFilter {
public:
    virtual ~IDamageFilter() = default;
    // Removes from the table what does not count.
    virtual void Filter(Core::TotalDamage& damage) const = 0;
};

class IMatchPostcondition {
public:
    virtual ~IMatchPostcondition() = default;
    virtual bool SatisfiesMatchPostconditions() const = 0;
};

class IEventLinkedCondition {
public:
    virtual ~IEventLinkedCondition() = default;
    virtual void LinkToEvents() = 0;
    virtual void UnlinkFromEvents() = 0;
};

class IEndTurnHandler {
public:
    virtual ~IEndTurnHandler() = default;
    virtual void HandleEndTurn() = 0;
};

class IEndgameHandler {
public:
    virtual ~IEndgameHandler() = default;
    virtual void HandleEndgame() = 0;
};

class IFailableCondition {
public:
    virtual ~IFailableCondition() = default;
    // Raised when the mission can no longer succeed in this match.
    virtual vx::Event<>& Failed() = 0;
};

} // namespace Vexlings::Game::Battlefield::Missions
