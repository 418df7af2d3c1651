/*
 * Works out which rules a match is played under and answers questions from them, shifts its times
 * between time zones and describes its fields. The rules come from the preset of the match type
 * merged with the match's own SpecificRuleModifiers; the composition mode and the allowed
 * fortresses are both read from that merged set.
 */
#include "models/match/Match.h"

#include "models/extensions/DateHelpers.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/fortress/Composition.h"
#include "models/json/TypeDescriptor.h"
#include "models/match/MatchPresetParameters.h"
#include "models/player/Player.h"

namespace Vexlings::Models {

namespace Ext = Extensions::ExtensionMethods;

// Merges on the first call and returns the kept result afterwards, so MatchType and the specific
// rules need to be in place before the first read.
const Match::RuleSet& Match::RuleModifiers() const {
    if (!_mergedRules) {
        const MatchPresetParameters& preset = MatchPresetParameters::GetPreset(MatchType);
        // The preset's rules are copied into a new set, so the merge does not write into the
        // preset, which other matches of the same type use too.
        auto merged = Ext::MergeWith(std::make_shared<RuleSet>(preset.RuleModifiers()),
                                     SpecificRuleModifiers ? &*SpecificRuleModifiers : nullptr, false);
        _mergedRules = std::move(merged);
    }
    return *_mergedRules;
}

// Reduces the rules to the two pick flags. Presence counts, not the stored value: a RandomPicks
// entry with value 0 still sets its flag. With both rules present both flags are set, with neither
// the result is None.
Models::RuleModifiers Match::CompositionAssignmentMode() const {
    const RuleSet& rules = RuleModifiers();
    Models::RuleModifiers mode = Models::RuleModifiers::None;
    if (rules.contains(Models::RuleModifiers::RandomPicks)) mode |= Models::RuleModifiers::RandomPicks;
    if (rules.contains(Models::RuleModifiers::DraftPicks)) mode |= Models::RuleModifiers::DraftPicks;
    return mode;
}

FortressCategory Match::AllowedFortressCategories() const {
    const RuleSet& rules = RuleModifiers();
    const auto found = rules.find(Models::RuleModifiers::AllowedFortresses);
    // Without the rule every category is allowed; otherwise the rule's integer is itself the
    // category value.
    return found == rules.end() ? FortressCategory::All : static_cast<FortressCategory>(found->second);
}

// Creates the specific set on first use. A rule assigned twice is not simply overwritten:
// Ext::Merge combines the old and new values in a way that depends on the rule.
void Match::AssignRule(Models::RuleModifiers rule, std::int32_t value) {
    if (!SpecificRuleModifiers) SpecificRuleModifiers.emplace();
    auto found = SpecificRuleModifiers->find(rule);
    if (found == SpecificRuleModifiers->end()) SpecificRuleModifiers->emplace(rule, value);
    else found->second = Ext::Merge(rule, found->second, value);
}

float Match::AutoExpireThreshold(Models::OpponentType opponentType) {
    // Tests for the flag, not for equality, so a combined opponent type that includes
    // FriendUponInvite also gets 0.
    return vx::HasFlag(opponentType, Models::OpponentType::FriendUponInvite) ? 0.0f : 5.0f;
}

// Shifts the match's times by the same number of hours, which keeps the distances between them.
void Match::AdjustTimezone(double hoursDifference) {
    MatchStartTime = Ext::TimezoneShift(MatchStartTime, hoursDifference);
    MatchExpiryTime = Ext::TimezoneShift(MatchExpiryTime, hoursDifference);
    // A match without an end time stays without one.
    if (MatchEndTime) MatchEndTime = Ext::TimezoneShift(*MatchEndTime, hoursDifference);
}

const TypeDescriptor& Match::Describe() {
    using M = Match;
    // The merged rules are not listed, as they can be derived again from MatchType and
    // SpecificRuleModifiers, which are.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("Match")
                                                 .Base<VexlingsEntity>()
                                                 .Field("LeftPlayer", &M::LeftPlayer)
                                                 .Field("LeftPlayerId", &M::LeftPlayerId)
                                                 .Field("LeftComposition", &M::LeftComposition)
                                                 .Field("RightPlayer", &M::RightPlayer)
                                                 .Field("RightPlayerId", &M::RightPlayerId)
                                                 .Field("RightComposition", &M::RightComposition)
                                                 .Field("MatchStartTime", &M::MatchStartTime)
                                                 .Field("MatchExpiryTime", &M::MatchExpiryTime)
                                                 .Field("MatchEndTime", &M::MatchEndTime)
                                                 .Field("StartingMatchId", &M::StartingMatchId)
                                                 .Field("PlayerInTurn", &M::PlayerInTurn)
                                                 .Field("MatchType", &M::MatchType)
                                                 .Field("OpponentType", &M::OpponentType)
                                                 .Field("Status", &M::Status)
                                                 .Field("AttacksPerformed", &M::AttacksPerformed)
                                                 .Field("SpecificRuleModifiers", &M::SpecificRuleModifiers)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
