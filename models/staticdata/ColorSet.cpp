#include "models/staticdata/ColorSet.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& ColorSet::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<ColorSet>("ColorSet")
                                                 .Base<PurchasableVersionedVexlingsEntity>()
                                                 .Field("MainColor", &ColorSet::MainColor)
                                                 .Field("SecondaryColor", &ColorSet::SecondaryColor)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
