#include "models/match/Match.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Match::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Match>("Match")
                                                 .Base<VexlingsEntity>()
                                                 .Field("LeftPlayer", &Match::LeftPlayer)
                                                 .Field("LeftPlayerId", &Match::LeftPlayerId)
                                                 .Field("LeftComposition", &Match::LeftComposition)
                                                 .Field("RightPlayer", &Match::RightPlayer)
                                                 .Field("RightPlayerId", &Match::RightPlayerId)
                                                 .Field("RightComposition", &Match::RightComposition)
                                                 .Field("StartingMatchId", &Match::StartingMatchId)
                                                 .Field("PlayerInTurn", &Match::PlayerInTurn)
                                                 .Field("MatchType", &Match::MatchType)
                                                 .Field("OpponentType", &Match::OpponentType)
                                                 .Field("AttacksPerformed", &Match::AttacksPerformed)
                                                 .Field("RuleModifiers", &Match::RuleModifiers)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
