#pragma once
// How far raw DEFLATE data read from outside may inflate, chosen per use: what the server hands
// over in one blob is small, a local cache file may hold a whole static-data set.

#include <cstddef>

namespace Assets::Vexlings::Scripts::Utils::InflateLimits {

// Blobs from the server: the favourites blob (a few hundred thousand ids, far more than a player
// marks) and vocal messages (at most 80,008 bytes).
inline constexpr std::size_t ServerBlob = std::size_t{1} << 20;
// Files the game keeps on the device (static-data caches and the other compressed files).
inline constexpr std::size_t CacheFile = std::size_t{256} << 20;

} // namespace Assets::Vexlings::Scripts::Utils::InflateLimits
