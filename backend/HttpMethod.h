#pragma once
// The verb of a REST call.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::ApiProxy {

VX_ENUM(HttpMethod, std::int32_t, Get, Head, Post, Put, Delete, Patch);

} // namespace Vexlings::Game::ApiProxy
