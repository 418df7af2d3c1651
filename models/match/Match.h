#pragma once
// The record of a match as the server keeps it: the two players and their compositions, times,
// kind, opponent kind, status, the attacks played so far and the match's own rule modifiers on top
// of its kind's preset. Built locally for local and tutorial matches.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/time/DateTime.h"
#include "models/fortress/FortressCategory.h"
#include "models/ITimezoneDependent.h"
#include "models/match/Attack.h"
#include "models/match/MatchStatus.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"
#include "models/staticdata/RuleModifiers.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Composition;
class Player;

class Match : public VexlingsEntity, public ITimezoneDependent {
public:
    using RuleSet = std::map<Models::RuleModifiers, std::int32_t>;

    std::shared_ptr<Player> LeftPlayer;
    std::int32_t LeftPlayerId = 0;
    std::shared_ptr<Composition> LeftComposition;
    std::shared_ptr<Player> RightPlayer;
    std::int32_t RightPlayerId = 0;
    std::shared_ptr<Composition> RightComposition;
    vx::DateTime MatchStartTime;
    vx::DateTime MatchExpiryTime;
    std::optional<vx::DateTime> MatchEndTime;
    // The first match of the streak this one continues.
    std::int32_t StartingMatchId = 0;
    // The player whose turn it is.
    std::int32_t PlayerInTurn = 0;
    Models::MatchType MatchType = Models::MatchType::Invalid;
    Models::OpponentType OpponentType = Models::OpponentType::Invalid;
    MatchStatus Status = MatchStatus::InSetup;
    std::vector<Attack> AttacksPerformed;
    // The rules of this match on top of its kind's preset.
    std::optional<RuleSet> SpecificRuleModifiers;

    Match() = default;

    // The kind's preset merged with the specific rules, worked out on first read and kept: later
    // rules do not change it. NotSupportedException for a kind without preset or a rule that cannot
    // be merged; nothing is kept then, and the next read tries again.
    const RuleSet& RuleModifiers() const;
    // RandomPicks when the rules name it (whatever its value), plus DraftPicks likewise.
    Models::RuleModifiers CompositionAssignmentMode() const;
    // The merged AllowedFortresses, All when the rules have none.
    FortressCategory AllowedFortressCategories() const;
    // Adds a rule to the specific rules, merged with one already there.
    void AssignRule(Models::RuleModifiers rule, std::int32_t value);

    // Minutes a pending match stays resumable after its expiry: none for a friend's invitation,
    // 5 otherwise.
    static float AutoExpireThreshold(Models::OpponentType opponentType);

    void AdjustTimezone(double hoursDifference) override;

    static const TypeDescriptor& Describe();

private:
    mutable std::shared_ptr<const RuleSet> _mergedRules;
};

} // namespace Vexlings::Models
