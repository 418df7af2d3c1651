#pragma once
// The source of a connection-based cached set: which entities it gives, how long they stay valid
// and whether the set asks for them one by one or all at once.

#include <cstdint>
#include <vector>

#include "base/time/TimeSpan.h"
#include "data/CacheRetrieval.h"
#include "data/ICachedSet.h"

namespace Vexlings::Models::Caching {

class ICachedEntityConnection {
public:
    virtual ~ICachedEntityConnection() = default;
    virtual const CacheEntityType& EntityType() const = 0;
    virtual vx::TimeSpan ExpiresIn() const = 0;
    virtual CacheRetrieval RetrievalPolicy() const = 0;
    virtual EntityList ObtainEntities(const std::vector<std::int32_t>& ids) = 0;
    virtual EntityList ObtainAllEntities() = 0;
};

} // namespace Vexlings::Models::Caching
