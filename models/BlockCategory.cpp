/*
 * Builds the member table of a block category on the first call and hands out the same instance
 * afterwards, with the entity's own members taken in ahead of the category's.
 */
#include "models/BlockCategory.h"

#include "models/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& BlockCategory::Describe() {
    // The row version and availability are listed through this class's accessors, since it
    // overrides those of IVersioned and keeps both values in its own fields.
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<BlockCategory>("BlockCategory")
            .Base<VexlingsEntity>()
            .Field("ParentCategoryId", &BlockCategory::ParentCategoryId)
            .Field("SubcategoriesIds", &BlockCategory::SubcategoriesIds)
            .Field("BlocksIds", &BlockCategory::BlocksIds)
            .Property("RowVersion", &BlockCategory::RowVersion, &BlockCategory::SetRowVersion)
            .Property("Availability", &BlockCategory::Availability, &BlockCategory::SetAvailability)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
