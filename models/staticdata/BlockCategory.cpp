#include "models/staticdata/BlockCategory.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& BlockCategory::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<BlockCategory>("BlockCategory")
            .Base<VexlingsEntity>()
            .Field("ParentCategoryId", &BlockCategory::ParentCategoryId)
            .Field("SubcategoriesIds", &BlockCategory::SubcategoriesIds)
            .Field("BlocksIds", &BlockCategory::BlocksIds)
            .Base<IVersioned>()
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
