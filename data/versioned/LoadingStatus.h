#pragma once
// How far a set of static data has loaded: nothing yet, from the device's cache file only, or
// brought up to date by the server.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Game::Data {

VX_ENUM(LoadingStatus, std::uint8_t, (NotLoaded, 0), (LoadedFromCacheOnly, 1), (FullyLoaded, 2));

} // namespace Vexlings::Game::Data
