#pragma once
// How a background writer stores its content: as it is, or as raw DEFLATE (no zlib or gzip
// header, no trailer).

#include "base/types/Enum.h"

#include <cstdint>

namespace Assets::Vexlings::Scripts::Utils {

VX_ENUM(CompressionType, std::uint8_t, (None, 0), (Deflate, 1));

} // namespace Assets::Vexlings::Scripts::Utils
