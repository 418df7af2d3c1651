/*
 * Gives the fortress value calculator read-only access to a block's or joint's worth, limit and
 * identity, through shared pointers to const.
 */
#pragma once
// A building element as the fortress value calculator sees it.

#include <cstdint>
#include <optional>
#include <string>

#include "models/EntityAvailability.h"
#include "models/fortress/FortressValueApplicationMode.h"

namespace Vexlings::Models {

class IFortressCostElement {
public:
    virtual ~IFortressCostElement() = default;
    virtual float TotalValue() const = 0;
    virtual FortressValueApplicationMode ValueApplicationMode() const = 0;
    // Empty means the element has no limit.
    virtual std::optional<std::int32_t> MaxAllowedAmount() const = 0;
    virtual const std::optional<std::string>& Name() const = 0;
    // Goes with IsJoint into RepetitionKey, under which copies are counted.
    virtual std::int32_t Id() const = 0;
    virtual bool IsJoint() const = 0;
    virtual EntityAvailability Availability() const = 0;
};

} // namespace Vexlings::Models
