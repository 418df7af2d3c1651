#pragma once
// A match rule with a value of type T, labelled with its name, icon and value description.

#include "battle/rules/Rule.h"

#include <string>

namespace Vexlings::Scripts::Battlefield::Rules {

template <class T>
class GenericRule : public Rule {
public:
    virtual T Value() const = 0;
    virtual std::string ValueDescription() const = 0;
    // The name of the font material the value is shown in; none by default.
    virtual std::string Font() const { return {}; }

    std::string Label() const override { return ComposeValueLabel(Font(), ValueDescription()); }
};

} // namespace Vexlings::Scripts::Battlefield::Rules
