/*
 * Registers the fields of the bazaar query in a type descriptor, so that code working with
 * descriptors can handle the request.
 */
#include "models/fortress/FortressOnSaleRequest.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& FortressOnSaleRequest::Describe() {
    using R = FortressOnSaleRequest;
    // No Base entry, because the request does not derive from an entity. A field added to the
    // class must be listed here too, or the descriptor will not know it.
    static const TypeDescriptor descriptor = TypeDescriptor::For<R>("FortressOnSaleRequest")
                                                 .Field("AmountToSkip", &R::AmountToSkip)
                                                 .Field("SortingType", &R::SortingType)
                                                 .Field("AmountToGet", &R::AmountToGet)
                                                 .Field("CategoryFilter", &R::CategoryFilter)
                                                 .Field("PriceFilter", &R::PriceFilter)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
