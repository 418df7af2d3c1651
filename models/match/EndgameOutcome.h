#pragma once
// The server's answer to an end-of-match report: the rewards the match earned, whether the player
// is asked to rate the fortresses, and the player's ranked status after the match when it changed.

#include "models/economy/Reward.h"

#include <memory>
#include <vector>

namespace Vexlings::Models {

class RankedStatus;
class TypeDescriptor;

class EndgameOutcome {
public:
    std::vector<Reward> Rewards;
    bool AskForFortressRatings = false;
    std::shared_ptr<RankedStatus> NewRankedStatus;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
