#pragma once
// Which mixer group a source of the audio player feeds: sound effects or music.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(AudioCategory, std::uint8_t, (Sfx, 0), (Music, 1))

} // namespace Vexlings::Game::Utils
