#pragma once
// The result a client reports at the end of a match: the winner, the match's running damage total
// (the value the two devices compare) and what each active mission gained.

#include <cstdint>
#include <string>
#include <vector>

#include "models/missions/MissionProgress.h"

namespace Vexlings::Models {

class TypeDescriptor;

class EndgameStatus {
public:
    std::int32_t MatchId = 0;
    std::int32_t WinningPlayerId = 0;
    double TotalDamageInflicted = 0.0;
    std::vector<Models::MissionProgress> MissionProgress;

    // "Match: {0}, Winning Player: {1}, Total Damage Inflicted: {2:0.00000000000})".
    std::string ToString() const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
