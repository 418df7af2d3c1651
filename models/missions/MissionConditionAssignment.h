#pragma once
// One condition of a mission with its parameter (a weapon id, a race id, a threshold...), for the
// conditions that take one.

#include <cstdint>
#include <optional>
#include <vector>

#include "models/missions/MissionCondition.h"

namespace Vexlings::Models {

class TypeDescriptor;

class MissionConditionAssignment {
public:
    // A record read from JSON starts without condition and takes it from the data.
    MissionConditionAssignment() = default;
    explicit MissionConditionAssignment(MissionCondition condition) : _condition(condition) {}

    MissionCondition Condition() const noexcept { return _condition; }
    // The condition takes a parameter.
    bool IsParameterNeeded() const;
    // NotSupportedException "{0} mission condition does not support any additional parameter" for a
    // condition that takes none, on reading and on writing.
    std::optional<std::int32_t> Parameter() const;
    void SetParameter(std::optional<std::int32_t> parameter);

    // The conditions a condition's parameter depends on (Element and Race need HitTarget); empty for
    // the others.
    static const std::vector<MissionCondition>& Dependencies(MissionCondition condition);
    // Reorders the list in place so that every condition comes after the conditions it depends on.
    static void ReorderToEnsureDependencies(std::vector<MissionCondition>& conditions);

    static const TypeDescriptor& Describe();

private:
    void EnsureParameterSupported() const;

    std::optional<std::int32_t> _parameter;
    MissionCondition _condition = MissionCondition::None;
};

} // namespace Vexlings::Models
