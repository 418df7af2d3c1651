#pragma once
// The picture formats of stored images; a file name carries the name in lower case ("12.png").

#include <cstdint>
#include <string_view>

namespace Vexlings::Game::ApiProxy {

enum class ImageExtension : std::uint8_t { Png = 0, Jpg = 1 };

constexpr std::string_view FileExtensionOf(ImageExtension extension) noexcept {
    return extension == ImageExtension::Jpg ? "jpg" : "png";
}

} // namespace Vexlings::Game::ApiProxy
