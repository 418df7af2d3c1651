#pragma once
// The record of a match as the server keeps it, with the rule modifiers that alter its ordinary
// rules (each modifier with a whole-number amount).

#include <cstdint>
#include <map>

#include "models/staticdata/RuleModifiers.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Match : public VexlingsEntity {
public:
    std::map<Models::RuleModifiers, std::int32_t> RuleModifiers;

    Match() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
