#pragma once
// The fixed rule presets of each kind of match, merged into every match's own rules.

#include <cstdint>
#include <map>

#include "models/match/MatchType.h"
#include "models/staticdata/RuleModifiers.h"

namespace Vexlings::Models {

class MatchPresetParameters {
public:
    explicit MatchPresetParameters(MatchType type) : _type(type) {}

    MatchType Type() const noexcept { return _type; }
    const std::map<Models::RuleModifiers, std::int32_t>& RuleModifiers() const noexcept { return _ruleModifiers; }

    // The preset of exactly that kind; NotSupportedException for Invalid or a combination.
    static const MatchPresetParameters& GetPreset(MatchType type);

private:
    MatchPresetParameters(MatchType type, std::map<Models::RuleModifiers, std::int32_t> rules)
        : _type(type), _ruleModifiers(std::move(rules)) {}

    MatchType _type;
    std::map<Models::RuleModifiers, std::int32_t> _ruleModifiers;
};

} // namespace Vexlings::Models
