/*
 * Resolves a setting's name to a member pointer once, at construction, and multiplies that member
 * when the match initializes.
 */
#include "battle/rules/MatchSettingModifierRule.h"

#include "battle/core/MatchSettings.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"


namespace Vexlings::Scripts::Battlefield::Rules {

using Game::Battlefield::Core::MatchSettings;

MatchSettingModifierRule::MatchSettingModifierRule(std::string propertyName) : _propertyName(std::move(propertyName)) {
    if (vx::TrimWhiteSpace(_propertyName).empty())
        throw vx::ArgumentException("'propertyName' cannot be null or whitespace", "propertyName");
    // Any other name throws, so a constructed rule has a non-null _setting, which
    // OnMatchInitialization dereferences unchecked.
    if (_propertyName == "AngerMultiplier") _setting = &MatchSettings::AngerMultiplier;
    else if (_propertyName == "DamageModifier") _setting = &MatchSettings::DamageModifier;
    else throw vx::ArgumentException(vx::Format("'{0}' is not a setting of the match", _propertyName), "propertyName");
}

void MatchSettingModifierRule::OnMatchInitialization(MatchSettings& settings) {
    // The base only logs unlinked settings, so the change below is made either way.
    PercentModifierRule::OnMatchInitialization(settings);
    // In single precision and in this order, as both peers compute it.
    const float factor = 1.0f + Value();
    // An amount of 40 gives a factor of 1.4, turning 1.5 into 2.1. Every further call multiplies
    // the already changed value again.
    const float value = factor * (settings.*_setting);
    settings.*_setting = value;
    Engine::Debug::Log(vx::Format("Match.Settings.{0} set to {1:0.##}", _propertyName, value));
}

} // namespace Vexlings::Scripts::Battlefield::Rules
