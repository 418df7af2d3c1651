#pragma once
// A match rule whose amount is a percentage: 40 is +40 %, -42 is -42 %.

#include "battle/rules/GenericRule.h"

#include <string>

namespace Vexlings::Scripts::Battlefield::Rules {

class PercentModifierRule : public GenericRule<float> {
public:
    // The amount divided by 100.
    float Value() const override;
    // "+40%", "-42%", "+150%", and a bare "0" for no change.
    std::string ValueDescription() const override;

protected:
    // The font material of the modifier, chosen by its record's id; none for modifiers without one.
    std::string FontOfModifier() const;
};

} // namespace Vexlings::Scripts::Battlefield::Rules
