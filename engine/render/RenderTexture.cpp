/*
 * Owns the pixel block that is drawn into and copies parts of it out row by row. Resize is the one
 * place that sets the size and allocates, so the constructor goes through it. DestroyNow drops the
 * pixels but leaves the size as it was. Both ReadPixels forms clip first and copy afterwards.
 */
#include "engine/render/RenderTexture.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace Engine {

RenderTexture::RenderTexture(int width, int height) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
    // Both checks come before any change, so a rejected size leaves the existing picture intact.
    if (width <= 0) throw vx::ArgumentOutOfRangeException("width", "Render texture width must be positive.");
    if (height <= 0) throw vx::ArgumentOutOfRangeException("height", "Render texture height must be positive.");
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
    ++_version;
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    // After DestroyNow the size is still positive, so the pixel vector itself has to be tested.
    if (_pixels.empty()) return Color32(0, 0, 0, 0);
    return Row(std::clamp(y, 0, _height - 1))[std::clamp(x, 0, _width - 1)];
}

void RenderTexture::Clear(Color32 color) {
    std::fill(_pixels.begin(), _pixels.end(), color);
    ++_version;
}

void RenderTexture::DestroyNow() {
    MarkDestroyed();
    _pixels.clear();
    _pixels.shrink_to_fit();
}

vx::ObjectRef<Texture2D> ReadPixels(const RenderTexture& source, const Rect& rect) {
    int x0 = std::max(0, Mathf::RoundToInt(rect.xMin()));
    int y0 = std::max(0, Mathf::RoundToInt(rect.yMin()));
    int x1 = std::min(source.width(), Mathf::RoundToInt(rect.xMax()));
    int y1 = std::min(source.height(), Mathf::RoundToInt(rect.yMax()));
    if (x1 <= x0 || y1 <= y0 || !source.data())
        throw vx::ArgumentException("The rectangle lies outside the render texture.", "rect");
    auto texture = vx::MakeObject<Texture2D>(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        std::memcpy(texture->data() + static_cast<std::size_t>(y - y0) * (x1 - x0), source.Row(y) + x0,
                    static_cast<std::size_t>(x1 - x0) * sizeof(Color32));
    return texture;
}

void ReadPixels(const RenderTexture& source, const Rect& rect, Texture2D& destination, int destX, int destY) {
    const int left = Mathf::RoundToInt(rect.xMin());
    const int bottom = Mathf::RoundToInt(rect.yMin());
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    // The source pixels that exist and land inside the destination.
    const int x0 = std::max({0, left, left - destX});
    const int y0 = std::max({0, bottom, bottom - destY});
    // With left 10, width 20, destX 0 and a destination 16 wide, the end is min(30, 26) = 26,
    // provided the source is that wide.
    const int x1 = std::min({source.width(), left + width, left + destination.width() - destX});
    const int y1 = std::min({source.height(), bottom + height, bottom + destination.height() - destY});
    // This test looks at the source alone: missing the source throws, while missing only the
    // destination returns quietly below.
    if (std::min(source.width(), left + width) <= std::max(0, left) ||
        std::min(source.height(), bottom + height) <= std::max(0, bottom) || !source.data())
        throw vx::ArgumentException("The rectangle lies outside the render texture.", "rect");
    if (x1 <= x0 || y1 <= y0) return;
    // Source row y goes to destination row y - bottom + destY; the clipping above keeps that index
    // inside the destination.
    for (int y = y0; y < y1; ++y)
        std::memcpy(destination.data() + static_cast<std::size_t>(y - bottom + destY) * destination.width() +
                        (x0 - left + destX),
                    source.Row(y) + x0, static_cast<std::size_t>(x1 - x0) * sizeof(Color32));
}

} // namespace Engine
