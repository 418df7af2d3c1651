#pragma once
// A player's ranked standing before and after a ranked match, with the differences and the
// classified outcome that the end-of-match banner and the ranked screen show.

#include <cstdint>

#include "models/ranking/RankedMatchOutcome.h"
#include "models/ranking/RankedStatus.h"

namespace Vexlings::Models {

class RankedStatusDifference {
public:
    // Copies of both standings. ArgumentNullException "initial" (checked first) or "final".
    RankedStatusDifference(const IRankedStatus* initial, const IRankedStatus* final);

    const RankedStatus& InitialStatus() const noexcept { return _initialStatus; }
    const RankedStatus& FinalStatus() const noexcept { return _finalStatus; }

    // The ranked screen sets these while it animates a change.
    Models::Rank InitialRank() const { return _initialStatus.Rank(); }
    void SetInitialRank(Models::Rank rank) { _initialStatus.SetRank(rank); }
    Models::Rank FinalRank() const { return _finalStatus.Rank(); }
    void SetFinalRank(Models::Rank rank) { _finalStatus.SetRank(rank); }
    std::uint8_t InitialDivision() const { return _initialStatus.Division(); }
    void SetInitialDivision(std::uint8_t division) { _initialStatus.SetDivision(division); }
    std::uint8_t FinalDivision() const { return _finalStatus.Division(); }
    void SetFinalDivision(std::uint8_t division) { _finalStatus.SetDivision(division); }
    float InitialDivisionPoints() const { return _initialStatus.DivisionPoints(); }
    void SetInitialDivisionPoints(float points) { _initialStatus.SetDivisionPoints(points); }
    float FinalDivisionPoints() const { return _finalStatus.DivisionPoints(); }
    void SetFinalDivisionPoints(float points) { _finalStatus.SetDivisionPoints(points); }
    float InitialAbsoluteRankedPoints() const { return _initialStatus.AbsoluteRankedPoints(); }
    void SetInitialAbsoluteRankedPoints(float points) { _initialStatus.SetAbsoluteRankedPoints(points); }
    float FinalAbsoluteRankedPoints() const { return _finalStatus.AbsoluteRankedPoints(); }
    void SetFinalAbsoluteRankedPoints(float points) { _finalStatus.SetAbsoluteRankedPoints(points); }

    // Final rank minus initial rank.
    std::int32_t RankDifference() const;
    // Divisions climbed: initial division + rank difference x 5 - final division.
    std::int32_t DivisionDifference() const;
    // Final minus initial absolute points.
    float AbsolutePointsDifference() const;

    // How the last match moved the standing: within the season's competition, into an edge fight,
    // through one, or out of one, and whether a division or a league changed.
    RankedMatchOutcome GetLastMatchOutcome() const;

private:
    RankedStatus _initialStatus;
    RankedStatus _finalStatus;
};

} // namespace Vexlings::Models
