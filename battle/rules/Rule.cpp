/*
 * Creates the rule object that fits a modifier and supplies what the rules share: the static-data
 * record, the icon, the check of the match settings and the label layout. Create stores the type
 * and amount, and the other methods work from them: the type selects both the sprite and the
 * record, and the record supplies the display name. Value rules reach ComposeValueLabel through
 * GenericRule's Label.
 */
#include "battle/rules/Rule.h"

#include "battle/rules/FortressCategoriesRule.h"
#include "battle/rules/MatchSettingModifierRule.h"
#include "battle/rules/ParameterlessRule.h"
#include "battle/rules/RandomConfigurationsRule.h"
#include "battle/rules/RewardModifierRule.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "battle/core/MatchSettings.h"
#include "data/Cache.h"
#include "runtime/ValueHelpers.h"
#include "models/staticdata/RuleModifier.h"

#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"


namespace Vexlings::Scripts::Battlefield {

using Models::RuleModifiers;

namespace {

// The sprite asset of each modifier's icon.
const char* SpriteNameOf(RuleModifiers type) {
    switch (type) {
    case RuleModifiers::AllowedFortresses: return "AllowedFortresses";
    case RuleModifiers::AngerMultiplier: return "Anger";
    case RuleModifiers::AlteredXpRewards: return "XP";
    case RuleModifiers::AlteredCoinRewards: return "Coin";
    case RuleModifiers::RandomPicks: return "Random";
    case RuleModifiers::DraftPicks: return "Draft";
    case RuleModifiers::DamageModifier: return "Damage";
    // Null tells Icon to return an empty string instead of a sprite tag.
    default: return nullptr;
    }
}

bool IsBlank(std::string_view text) { return vx::TrimWhiteSpace(text).empty(); }

} // namespace

std::unique_ptr<Rule> Rule::Create(RuleModifiers type, std::int32_t amount) {
    std::unique_ptr<Rule> rule;
    switch (type) {
    case RuleModifiers::AllowedFortresses: rule = std::make_unique<Rules::FortressCategoriesRule>(); break;
    case RuleModifiers::AngerMultiplier: rule = std::make_unique<Rules::MatchSettingModifierRule>("AngerMultiplier"); break;
    case RuleModifiers::AlteredXpRewards:
    case RuleModifiers::AlteredCoinRewards: rule = std::make_unique<Rules::RewardModifierRule>(); break;
    case RuleModifiers::RandomPicks: rule = std::make_unique<Rules::RandomConfigurationsRule>(); break;
    case RuleModifiers::DraftPicks: rule = std::make_unique<Rules::ParameterlessRule>(); break;
    case RuleModifiers::DamageModifier: rule = std::make_unique<Rules::MatchSettingModifierRule>("DamageModifier"); break;
    // A new modifier needs a case here and one in SpriteNameOf, or it is rejected here or shown
    // without an icon.
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(type);
    }
    // Set only after construction, so a rule's constructor must not use Info, Icon or RawAmount:
    // it would still see None and 0.
    rule->_type = type;
    rule->_rawAmount = amount;
    return rule;
}

const Models::RuleModifier& Rule::Info() const {
    // The record is kept in _info after the first lookup, so the returned reference stays valid as
    // long as the rule lives.
    if (!_info)
        _info = Models::Caching::Cache::Manager().Get<Models::RuleModifier>(static_cast<std::int32_t>(_type), true);
    return *_info;
}

std::string Rule::Icon() const {
    const char* sprite = SpriteNameOf(_type);
    if (sprite == nullptr) return {};
    return vx::Format("<size=175%><sprite name=\"{0}\"></size>", sprite);
}

void Rule::OnMatchInitialization(Game::Battlefield::Core::MatchSettings& settings) {
    // Unlinked settings are logged but the method returns normally, so an override that calls it
    // carries on and cannot tell the difference.
    if (settings.IsLinkedToValidMatch()) return;
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
        "Unable to initialize this rule ({0}) correctly: MatchSettings are not linked to a valid match", _type)));
}

// A record without a name gives an empty string, and the value label then starts with a bare
// colon.
std::string Rule::DisplayName() const { return Info().Name().value_or(std::string()); }

std::string Rule::ComposeValueLabel(const std::string& font, const std::string& valueDescription) const {
    // One flag decides both the opening and the closing font tag, which keeps them paired. A font
    // of only spaces counts as none.
    const bool hasFont = !IsBlank(font);
    std::string label = "<line-height=140%>" + DisplayName() + ":\n</line-height>";
    label += Icon();
    label += "<size=140%>  <color=#FFF><voffset=5>";
    if (hasFont) label += "<font=\"Chewy SDF\" material=\"" + font + "\">";
    label += valueDescription;
    if (hasFont) label += "</font>";
    // Closes the tags in the reverse order of their opening, then adds a line of reduced height as
    // a gap below the label.
    label += "</voffset></color></size>\n<line-height=10%>\n</line-height>";
    return label;
}

} // namespace Vexlings::Scripts::Battlefield
