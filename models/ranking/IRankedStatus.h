#pragma once
// A ranked standing as the rank arithmetic reads and writes it: league, division, division points
// and the season (two-digit year and quarter).

#include <cstdint>

#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"

namespace Vexlings::Models {

class IRankedStatus {
public:
    virtual ~IRankedStatus() = default;

    // 1 is the top division ("A"), 5 the bottom one ("E"); 0 for none.
    virtual std::uint8_t Division() const = 0;
    virtual void SetDivision(std::uint8_t division) = 0;
    // 0 to 99.99.
    virtual float DivisionPoints() const = 0;
    virtual void SetDivisionPoints(float points) = 0;
    virtual Models::Rank Rank() const = 0;
    virtual void SetRank(Models::Rank rank) = 0;
    virtual Models::Season Season() const = 0;
    virtual void SetSeason(Models::Season season) = 0;
    // The year minus 2000 (18 is 2018).
    virtual std::uint8_t Year() const = 0;
    virtual void SetYear(std::uint8_t year) = 0;
    virtual float AbsoluteRankedPoints() const = 0;

protected:
    IRankedStatus() = default;
    IRankedStatus(const IRankedStatus&) = default;
    IRankedStatus& operator=(const IRankedStatus&) = default;
};

} // namespace Vexlings::Models
