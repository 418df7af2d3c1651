#pragma once
// A percentage rule on the experience or coin rewards of a match; the server applies it, the
// client only describes it.

#include "battle/rules/PercentModifierRule.h"

namespace Vexlings::Scripts::Battlefield::Rules {

class RewardModifierRule final : public PercentModifierRule {
public:
    std::string Font() const override { return FontOfModifier(); }
};

} // namespace Vexlings::Scripts::Battlefield::Rules
