#pragma once
// The kinds of user file kept in the cloud blob store; each has its folder there and in the local
// HTTP cache.

#include <cstdint>

namespace Vexlings::Game::ApiProxy {

enum class BlobCategory : std::uint8_t { FortressImage = 0, VocalMessage = 1 };

} // namespace Vexlings::Game::ApiProxy
