#pragma once
// The logged-in player's favourites (ids of blocks, joints, fortresses and news) and their one
// compressed binary form, the profile member FavoriteElementsData: raw DEFLATE of the ids of each
// kind in order as big-endian 32-bit integers, the kinds separated by a 0.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <typeinfo>
#include <vector>

#include "base/types/Enum.h"
#include "runtime/InflateLimits.h"

namespace Vexlings::Models {

// In the blob's order.
VX_ENUM(FavoritableType, std::uint8_t, Block, Joint, Fortress, News);

using FavoritesMap = std::map<FavoritableType, std::vector<std::int32_t>>;

namespace FavoritesBlob {

inline constexpr std::int32_t FAVORITABLE_SEPARATOR = 0;
// A blob that inflates beyond this is refused rather than read: a few hundred thousand ids, far
// more than a player marks.
inline constexpr std::size_t MaxInflatedSize = Assets::Vexlings::Scripts::Utils::InflateLimits::ServerBlob;

// The kind of a record type by its name; `countFullAsFortress` reads a full fortress design as its
// fortress. None for any other type.
std::optional<FavoritableType> TypeOf(const std::type_info& type, bool countFullAsFortress);

// The uncompressed body. An id of 0 cannot be told from a separator: it is left out (logged).
std::vector<std::uint8_t> WriteBody(const FavoritesMap& favorites);
// Kinds the body does not reach get no list. A body whose length is not a multiple of 4 loses only
// its partial last integer (logged).
FavoritesMap ReadBody(std::span<const std::uint8_t> body);

std::vector<std::uint8_t> Compress(const FavoritesMap& favorites);
// Empty data gives no lists. Data that does not inflate, or inflates beyond MaxInflatedSize, is
// logged and gives no lists.
FavoritesMap Decompress(std::span<const std::uint8_t> data);

} // namespace FavoritesBlob

} // namespace Vexlings::Models
