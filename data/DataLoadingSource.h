#pragma once
// Where a static-data load takes its data: the cache files of the device, or the server.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Game::Data {

VX_ENUM(DataLoadingSource, std::uint8_t, (FromCache, 0), (FromApi, 1));

} // namespace Vexlings::Game::Data
