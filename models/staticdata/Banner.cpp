#include "models/staticdata/Banner.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Banner::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Banner>("Banner").Base<PurchasableVersionedVexlingsEntity>().Build();
    return descriptor;
}

} // namespace Vexlings::Models
