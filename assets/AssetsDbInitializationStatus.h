#pragma once
// How far the asset database's two start-up phases have come; the resource manager keeps it, so
// that a header naming the manager does not need the whole database.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::AssetsDatabase {

VX_ENUM(AssetsDbInitializationStatus, std::uint8_t, (NotInitialized, 0), (InitializationStarted, 1),
        (InitializationCompleted, 2));

} // namespace Vexlings::Game::AssetsDatabase
