/*
 * Turns the rule's amount, read as a set of category bits, into a row of sprite tags by testing
 * each enumeration value against it.
 */
#include "battle/rules/FortressCategoriesRule.h"

#include "base/text/Format.h"

#include <algorithm>
#include <vector>

namespace Vexlings::Scripts::Battlefield::Rules {

std::string FortressCategoriesRule::ValueDescription() const {
    using Models::FortressCategory;
    const auto allowed = vx::ToUnderlying(Value());
    std::vector<FortressCategory> categories(vx::GetValues<FortressCategory>().begin(),
                                             vx::GetValues<FortressCategory>().end());
    std::sort(categories.begin(), categories.end());
    std::string description;
    for (const FortressCategory category : categories) {
        if (category == FortressCategory::Invalid || category == FortressCategory::All) continue;
        const auto bits = vx::ToUnderlying(category);
        // Every bit of the category must be allowed: with 5 allowed, category 4 passes, but 6
        // leaves only 4 and is skipped. A category without bits would always pass.
        if ((allowed & bits) != bits) continue;
        description += vx::Format("<sprite name=\"{0}\"> ", category);
    }
    while (!description.empty() && description.back() == ' ') description.pop_back();
    return description;
}

} // namespace Vexlings::Scripts::Battlefield::Rules
