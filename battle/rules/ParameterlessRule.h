#pragma once
// A match rule without a value (draft picks): labelled with its icon and name only.

#include "battle/rules/Rule.h"

namespace Vexlings::Scripts::Battlefield::Rules {

class ParameterlessRule final : public Rule {
public:
    // The icon, one space and the record's name.
    std::string Label() const override;
};

} // namespace Vexlings::Scripts::Battlefield::Rules
