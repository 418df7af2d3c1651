#pragma once
// A group of building blocks in the designer's inventory; categories nest through their parent id.

#include <cstdint>
#include <optional>
#include <vector>

#include "models/EntityAvailability.h"
#include "models/IVersioned.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class BlockCategory : public VexlingsEntity, public IVersioned {
public:
    // Absent for a top category.
    std::optional<std::int32_t> ParentCategoryId;
    std::vector<std::int32_t> SubcategoriesIds;
    std::vector<std::int32_t> BlocksIds;

    BlockCategory() = default;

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
