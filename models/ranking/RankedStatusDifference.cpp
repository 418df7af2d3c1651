/*
 * Compares two private copies of a standing and classifies the match between them. The
 * classification first finds the season status of both copies, then decides whether the match was
 * won, and last gathers the outcome flags. Setters on this class change the copies, so later
 * differences and outcomes reflect the changed values.
 */
#include "models/ranking/RankedStatusDifference.h"

#include "base/errors/Exception.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/EdgeFight.h"

namespace Vexlings::Models {

namespace Ext = Extensions::ExtensionMethods;

namespace {

// The initial copy is made first because its member is declared first, which decides the exception
// when both pointers are null.
RankedStatus CopyOf(const IRankedStatus* status, const char* parameter) {
    if (status == nullptr) throw vx::ArgumentNullException(parameter);
    return Ext::Clone(*status);
}

bool Holds(RankedSeasonStatus zone, RankedSeasonStatus flag) {
    return vx::HasFlag(zone, flag);
}

} // namespace

RankedStatusDifference::RankedStatusDifference(const IRankedStatus* initial, const IRankedStatus* final)
    : _initialStatus(CopyOf(initial, "initial")), _finalStatus(CopyOf(final, "final")) {}

std::int32_t RankedStatusDifference::RankDifference() const {
    return static_cast<std::int32_t>(vx::ToUnderlying(FinalRank())) - static_cast<std::int32_t>(vx::ToUnderlying(InitialRank()));
}

// Bronze 1 to Silver 5 gives 1 + 1 x 5 - 5 = 1, a single step up; Bronze 2 to Bronze 3 gives -1.
std::int32_t RankedStatusDifference::DivisionDifference() const {
    return InitialDivision() + RankDifference() * RankedStatus::DIVISION_COUNT - FinalDivision();
}

float RankedStatusDifference::AbsolutePointsDifference() const {
    return FinalAbsoluteRankedPoints() - InitialAbsoluteRankedPoints();
}

RankedMatchOutcome RankedStatusDifference::GetLastMatchOutcome() const {
    const RankedSeasonStatus before = Ext::DetermineSeasonStatus(&_initialStatus, false);
    const RankedSeasonStatus after = Ext::DetermineSeasonStatus(&_finalStatus, false);

    bool won = false;
    // Inside a running fight the count of won matches decides, not the points. EdgeFight takes a
    // non-const pointer, so it works on local copies.
    if (_initialStatus.EdgeFightElapsedTime() && _finalStatus.EdgeFightElapsedTime()) {
        RankedStatus initialCopy = _initialStatus;
        RankedStatus finalCopy = _finalStatus;
        won = EdgeFight<RankedStatus>(&finalCopy).PlayedMatchesWon() > EdgeFight<RankedStatus>(&initialCopy).PlayedMatchesWon();
    } else {
        // Unchanged points count as a win unless they are zero: a loss at the very bottom leaves 0
        // and must not look won.
        won = FinalAbsoluteRankedPoints() >= InitialAbsoluteRankedPoints() && FinalAbsoluteRankedPoints() > 0.0f;
    }

    RankedMatchOutcome outcome{};
    RankedSeasonStatus zone{};
    if (before == RankedSeasonStatus::Competing) {
        if (after == RankedSeasonStatus::Competing) return won ? RankedMatchOutcome::MatchWon : RankedMatchOutcome{};
        outcome = RankedMatchOutcome::EnteredEdgeFight;
        zone = after;
    } else {
        outcome = after == RankedSeasonStatus::Competing ? RankedMatchOutcome::WasDecisiveEdgeFight
                                                         : RankedMatchOutcome::PerformedEdgeFight;
        // Once the fight is over the final standing has no zone left, so direction and stake come
        // from the initial one.
        zone = before;
    }
    if (won) outcome |= RankedMatchOutcome::MatchWon;
    if (Holds(zone, RankedSeasonStatus::PromotionZone)) outcome |= RankedMatchOutcome::PromotionZone;
    else if (Holds(zone, RankedSeasonStatus::RetrogressionZone)) outcome |= RankedMatchOutcome::RetrogressionZone;
    if (Holds(zone, RankedSeasonStatus::DivisionChange)) outcome |= RankedMatchOutcome::DivisionRelated;
    else if (Holds(zone, RankedSeasonStatus::LeagueChange)) outcome |= RankedMatchOutcome::LeagueRelated;
    // Crossing into a neighbouring league also changes the division, between 1 and 5. Winning a
    // league promotion thus gives 36 + 1 + 8 + 256 + 64 = 365, ConqueredNextLeague.
    if (InitialDivision() != FinalDivision()) outcome |= RankedMatchOutcome::CategoryChanged;
    return outcome;
}

} // namespace Vexlings::Models
