/*
 * Holds the table that says which mission conditions take a parameter and which other conditions
 * each of them relies on. The parameter accessors check that table before they touch the value,
 * and the reordering of a condition list looks its dependencies up there too. A new condition with
 * a parameter therefore needs an entry here, even one with an empty list.
 */
#include "models/missions/MissionConditionAssignment.h"

#include <algorithm>
#include <map>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

// The conditions that take a parameter, with the conditions that must be checked before them.
const std::map<MissionCondition, std::vector<MissionCondition>>& ParameterConditions() {
    using C = MissionCondition;
    // Being a key is what grants a parameter; an empty list only means that nothing has to come
    // first. Lookups compare the whole value, so a union such as Element and Race together is not
    // found.
    static const std::map<C, std::vector<C>> table = {
        {C::Weapon, {}},         {C::Element, {C::HitTarget}}, {C::Race, {C::HitTarget}},  {C::FortressHealth, {}},
        {C::TurnLimit, {}},      {C::OpponentType, {}},        {C::ShotDamageThreshold, {}}, {C::AwardCollection, {}},
        {C::ParabolicShot, {}},  {C::FortressOwner, {}},       {C::BlockCategory, {}},       {C::HitTarget, {}}};
    return table;
}

} // namespace

bool MissionConditionAssignment::IsParameterNeeded() const {
    return ParameterConditions().contains(_condition);
}

void MissionConditionAssignment::EnsureParameterSupported() const {
    if (!IsParameterNeeded())
        throw vx::NotSupportedException(
            vx::Format("{0} mission condition does not support any additional parameter", _condition));
}

std::optional<std::int32_t> MissionConditionAssignment::Parameter() const {
    EnsureParameterSupported();
    return _parameter;
}

void MissionConditionAssignment::SetParameter(std::optional<std::int32_t> parameter) {
    EnsureParameterSupported();
    _parameter = parameter;
}

const std::vector<MissionCondition>& MissionConditionAssignment::Dependencies(MissionCondition condition) {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::vector<MissionCondition> none;
    const auto found = ParameterConditions().find(condition);
    return found == ParameterConditions().end() ? none : found->second;
}

void MissionConditionAssignment::ReorderToEnsureDependencies(std::vector<MissionCondition>& conditions) {
    std::size_t index = 0;
    while (index < conditions.size()) {
        // A copy, since the erase below would otherwise invalidate it before it is inserted again.
        const MissionCondition condition = conditions[index];
        const auto& dependencies = Dependencies(condition);
        bool moved = false;
        if (!dependencies.empty() && index + 1 < conditions.size()) {
            // The last dependency in the list: once the condition sits after it, it is after all of them.
            for (std::size_t j = conditions.size() - 1; j > index; --j) {
                if (std::find(dependencies.begin(), dependencies.end(), conditions[j]) == dependencies.end()) continue;
                // After the erase the dependency sits at j - 1, so inserting at j puts the
                // condition right behind it: Element, Weapon, HitTarget becomes Weapon, HitTarget,
                // Element.
                conditions.erase(conditions.begin() + static_cast<std::ptrdiff_t>(index));
                conditions.insert(conditions.begin() + static_cast<std::ptrdiff_t>(j), condition);
                moved = true;
                break;
            }
        }
        // After a move the index stays, because another condition has slid into this place. The
        // loop ends only because the table has no cycles; two conditions depending on each other
        // would swap forever.
        if (!moved) ++index;
    }
}

const TypeDescriptor& MissionConditionAssignment::Describe() {
    using M = MissionConditionAssignment;
    // Bound to the fields directly, so the check in the parameter accessors does not run through
    // this descriptor.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("MissionConditionAssignment")
                                                 .Field("_parameter", &M::_parameter)
                                                 .Field("Condition", &M::_condition)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
