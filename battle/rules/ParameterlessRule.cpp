/*
 * Builds the label from the base class's Icon and DisplayName, ignoring the amount.
 */
#include "battle/rules/ParameterlessRule.h"

#include "base/text/Format.h"

namespace Vexlings::Scripts::Battlefield::Rules {

std::string ParameterlessRule::Label() const { return vx::Format("{0} {1}", Icon(), DisplayName()); }

} // namespace Vexlings::Scripts::Battlefield::Rules
