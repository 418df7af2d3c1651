#pragma once
// A match rule whose amount is the number of an enumeration value; described by that value's name.

#include "battle/rules/GenericRule.h"

#include "base/types/Enum.h"

#include <string>

namespace Vexlings::Scripts::Battlefield::Rules {

template <vx::ReflectedEnum T>
class EnumModifierRule : public GenericRule<T> {
public:
    T Value() const override { return static_cast<T>(this->RawAmount()); }
    std::string ValueDescription() const override { return vx::EnumToString(Value()); }
};

} // namespace Vexlings::Scripts::Battlefield::Rules
