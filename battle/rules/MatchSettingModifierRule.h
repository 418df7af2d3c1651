#pragma once
// A percentage rule that changes one match setting when the battle starts: the setting becomes
// (1 + the percentage) times its current value.

#include "battle/rules/PercentModifierRule.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {
class MatchSettings;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Scripts::Battlefield::Rules {

class MatchSettingModifierRule final : public PercentModifierRule {
public:
    // `propertyName` names the setting: "AngerMultiplier" or "DamageModifier". A blank name is
    // ArgumentException "'propertyName' cannot be null or whitespace"; another name is an
    // ArgumentException as well.
    explicit MatchSettingModifierRule(std::string propertyName);

    void OnMatchInitialization(Game::Battlefield::Core::MatchSettings& settings) override;
    std::string Font() const override { return FontOfModifier(); }

private:
    std::string _propertyName;
    float Game::Battlefield::Core::MatchSettings::*_setting = nullptr;
};

} // namespace Vexlings::Scripts::Battlefield::Rules
