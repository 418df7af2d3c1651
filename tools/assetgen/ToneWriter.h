#pragma once
// Placeholder sounds: a tone of one wave shape, optionally sliding to a second pitch and fading
// out, written as a 16-bit mono WAV file. The noise wave draws from a fixed sequence, so the same
// description always gives the same bytes.
//
// {"tone": Hz, "to": Hz, "seconds": s, "wave": "sine" | "square" | "triangle" | "saw" | "noise",
//  "volume": 0..1, "rate": samples per second, "fade": 0..1 (share of the length that fades out)}

#include "tools/assetgen/SourceTree.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Tools::AssetGen {

class ToneWriter {
public:
    ToneWriter() = delete;
    // std::runtime_error for an unknown key or a value out of range.
    static std::vector<std::uint8_t> Write(const Json& sound);
};

} // namespace Vexlings::Tools::AssetGen
