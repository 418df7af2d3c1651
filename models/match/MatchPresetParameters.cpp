/*
 * Holds the fixed rules of the match kinds in one table and finds the entry for a kind by a linear
 * search.
 */
#include "models/match/MatchPresetParameters.h"

#include <vector>

#include "runtime/ValueHelpers.h"

namespace Vexlings::Models {

const MatchPresetParameters& MatchPresetParameters::GetPreset(MatchType type) {
    using R = Models::RuleModifiers;
    // Built on the first call and never changed afterwards, so references to its entries stay
    // valid. A rule that a preset does not list is absent from its map, not zero. Debug has an
    // entry with no rules, so asking for it gives an empty preset instead of an exception.
    static const std::vector<MatchPresetParameters> presets = {
        MatchPresetParameters(MatchType::Tutorial, {{R::AngerMultiplier, -42}, {R::DamageModifier, 300}}),
        MatchPresetParameters(MatchType::Brawl, {{R::AllowedFortresses, 1}, {R::DamageModifier, 100},
                                                 {R::AngerMultiplier, 100}, {R::RandomPicks, 1}}),
        MatchPresetParameters(MatchType::Skirmish, {{R::AllowedFortresses, 1}, {R::DamageModifier, 100},
                                                    {R::AngerMultiplier, 50}, {R::AlteredXpRewards, 40},
                                                    {R::AlteredCoinRewards, 100}}),
        MatchPresetParameters(MatchType::Battle, {{R::AllowedFortresses, 3}, {R::DamageModifier, 50},
                                                  {R::AlteredXpRewards, 100}, {R::AlteredCoinRewards, 150}}),
        MatchPresetParameters(MatchType::Warfare, {{R::AllowedFortresses, 7}, {R::AlteredXpRewards, 160},
                                                   {R::AlteredCoinRewards, 250}}),
        MatchPresetParameters(MatchType::Debug, {}),
    };
    // Kinds are compared as whole values, not by flag: Brawl with Skirmish is 2 + 4 = 6, equals no
    // entry and ends in the throw.
    for (const MatchPresetParameters& preset : presets)
        if (preset.Type() == type) return preset;
    throw Extensions::ExtensionMethods::ThrowNotSupportedException(type);
}

} // namespace Vexlings::Models
