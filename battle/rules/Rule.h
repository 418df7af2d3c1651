#pragma once
// One rule modifier of a match turned into an object: it describes itself to the player as a rich
// text label (icon, name, value) and applies itself to the match settings when the battle starts.

#include "models/staticdata/RuleModifiers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexlings::Models {
class RuleModifier;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class MatchSettings;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Scripts::Battlefield {

class Rule {
public:
    virtual ~Rule() = default;
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    // The rule of the modifier with its amount as the match record holds it; NotSupportedException
    // for None or any value that is not a single modifier.
    static std::unique_ptr<Rule> Create(Models::RuleModifiers type, std::int32_t amount);

    Models::RuleModifiers Type() const noexcept { return _type; }
    // The static-data record of the modifier, looked up on first use; an error when there is none.
    const Models::RuleModifier& Info() const;
    // The modifier's sprite, enlarged; empty for None.
    std::string Icon() const;

    // Applies the rule to the settings of the battle about to start. Here only the check that the
    // settings belong to a match: when they don't, the misuse is logged and nothing is thrown.
    virtual void OnMatchInitialization(Game::Battlefield::Core::MatchSettings& settings);
    virtual std::string Label() const = 0;

protected:
    Rule() = default;

    std::int32_t RawAmount() const noexcept { return _rawAmount; }
    // The label of a rule with a value: name, icon and the value description, in the font
    // material when there is one.
    std::string ComposeValueLabel(const std::string& font, const std::string& valueDescription) const;
    // The display name of the record (empty when it has none).
    std::string DisplayName() const;

private:
    Models::RuleModifiers _type = Models::RuleModifiers::None;
    mutable std::shared_ptr<Models::RuleModifier> _info;
    std::int32_t _rawAmount = 0;
};

} // namespace Vexlings::Scripts::Battlefield
