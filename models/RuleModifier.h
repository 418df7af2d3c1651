#pragma once
// The description of one match rule that a match may alter; its id is the rule's flag value.

#include <cstdint>
#include <string>

#include "models/EntityAvailability.h"
#include "models/IVersioned.h"
#include "models/RuleModifiers.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class RuleModifier : public VexlingsEntity, public IVersioned {
public:
    std::string Description;
    std::int32_t Value = 0;

    RuleModifier() = default;

    // The id read as the rule's flag.
    RuleModifiers RuleId() const noexcept { return static_cast<RuleModifiers>(Id()); }

    std::int64_t RowVersion() const override { return _rowVersion; }
    void SetRowVersion(std::int64_t rowVersion) override { _rowVersion = rowVersion; }
    EntityAvailability Availability() const override { return _availability; }
    void SetAvailability(EntityAvailability availability) override { _availability = availability; }

    static const TypeDescriptor& Describe();

private:
    std::int64_t _rowVersion = 0;
    EntityAvailability _availability = EntityAvailability::Available;
};

} // namespace Vexlings::Models
