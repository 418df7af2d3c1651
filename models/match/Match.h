#pragma once
// The record of a match as the server keeps it: the two players and their compositions, who plays
// first, the kind of match, the attacks played so far and the rule modifiers that alter its ordinary
// rules (each modifier with a whole-number amount).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/fortress/Composition.h"
#include "models/match/Attack.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"
#include "models/player/Player.h"
#include "models/staticdata/RuleModifiers.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Match : public VexlingsEntity {
public:
    std::shared_ptr<Player> LeftPlayer;
    std::int32_t LeftPlayerId = 0;
    std::shared_ptr<Composition> LeftComposition;
    std::shared_ptr<Player> RightPlayer;
    std::int32_t RightPlayerId = 0;
    std::shared_ptr<Composition> RightComposition;
    // The first match of the streak of rematches this one continues.
    std::int32_t StartingMatchId = 0;
    // The player whose turn it is; 0 when the server has not said.
    std::int32_t PlayerInTurn = 0;
    Vexlings::MatchType MatchType = Vexlings::MatchType::Invalid;
    Vexlings::OpponentType OpponentType = Vexlings::OpponentType::Invalid;
    // The attacks played so far, in the server's order; none for a new match.
    std::optional<std::vector<std::shared_ptr<Attack>>> AttacksPerformed;
    std::map<Models::RuleModifiers, std::int32_t> RuleModifiers;

    Match() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
