#pragma once
// What a connection-based cached set fetches from its connection: only the entities asked for,
// everything at the first request, or everything as soon as the set is initialised.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models::Caching {

VX_ENUM(CacheRetrieval, std::uint8_t, RequestedOnly, AllWhenRequested, AllImmediately);

} // namespace Vexlings::Models::Caching
