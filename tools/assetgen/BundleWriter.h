#pragma once
// Turns the described assets of one bundle into the bundle file: object templates and data assets
// as stored values (links written {"$asset": "bundle:path"} or {"$asset": "path"} for the same
// bundle, and {"$object": "Child/Path#Component"} inside a template), pictures painted and stored
// as PNG with their sprite settings, sounds written as WAV.
//
// An asset: {"path", and one of "prefab": object, "picture": picture with optional "sprite":
// {"pivot", "pixelsPerUnit", "border"} (or true) and "filter", "wrap", "sound": sound, or "type":
// data asset type with "fields": values}.

#include "tools/assetgen/SourceTree.h"

#include "engine/assets/AssetValue.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Tools::AssetGen {

class BundleWriter {
public:
    BundleWriter() = delete;
    // std::runtime_error naming the asset and its source file for any fault.
    static std::vector<std::uint8_t> Write(const BundleSource& bundle);
    // The stored value of a described value.
    static Engine::AssetValue ToValue(const Json& value);
};

} // namespace Vexlings::Tools::AssetGen
