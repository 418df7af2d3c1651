#pragma once
// The rule of the fortress categories a match allows; described by one sprite per allowed category.

#include "battle/rules/EnumModifierRule.h"

#include "models/fortress/FortressCategory.h"

namespace Vexlings::Scripts::Battlefield::Rules {

class FortressCategoriesRule final : public EnumModifierRule<Models::FortressCategory> {
public:
    // The sprites of the single categories the amount contains, in ascending order, one space apart.
    std::string ValueDescription() const override;
};

} // namespace Vexlings::Scripts::Battlefield::Rules
