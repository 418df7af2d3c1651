#pragma once
// The 32-bit float preferences kept on the device; each member's name gives its stored key. The
// comment after a member is the default its readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefFloat, std::uint8_t,
        Options_SfxVolume,   // -6 dB; kept when another player logs in
        Options_BgmVolume,   // -15 dB; kept
        Options_VocalVolume, // -3 dB; kept
        CpuHash              // not a number (device fingerprint)
);

} // namespace Vexlings::Game::Utils
