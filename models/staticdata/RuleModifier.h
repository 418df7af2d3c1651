#pragma once
// The description of one match rule that a match may alter; its id is the rule's flag value.

#include <cstdint>
#include <string>

#include "models/IVersioned.h"
#include "models/staticdata/RuleModifiers.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class RuleModifier : public VexlingsEntity, public IVersioned {
public:
    std::string Description;
    std::int32_t Value = 0;

    RuleModifier() = default;

    // The id read as the rule's flag.
    RuleModifiers RuleId() const noexcept { return static_cast<RuleModifiers>(Id()); }

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
