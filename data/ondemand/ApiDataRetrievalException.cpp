/*
 * Builds the error a failed load ends with: a message naming the entity type, the request's own
 * error inside it, and the requested ids if given.
 */
#include "data/ondemand/ApiDataRetrievalException.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"

namespace Vexlings::Game::Data {

namespace {

// Called while the message is being built, so a null type throws before it is dereferenced.
const std::type_info* Required(const std::type_info* entityType) {
    if (entityType == nullptr) throw vx::ArgumentNullException("entityType");
    return entityType;
}

} // namespace

ApiDataRetrievalException::ApiDataRetrievalException(const std::type_info* entityType, std::exception_ptr inner,
                                                     std::optional<std::vector<std::int32_t>> requestedIds)
    : vx::Exception(vx::Format("Problem in getting fresh {0} data from API.", vx::ShortTypeName(*Required(entityType))),
                    std::move(inner)),
      _entityType(entityType), _requestedIds(std::move(requestedIds)) {}

} // namespace Vexlings::Game::Data
