#pragma once
// A group of building blocks in the designer's inventory; categories nest through their parent id.

#include <cstdint>
#include <optional>
#include <vector>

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

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
