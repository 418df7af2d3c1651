#pragma once
// A render target of a given size: the software renderer draws into its RGBA8 pixels, cameras aim at
// it, and ReadPixels copies a part of it into a Texture2D (screenshots, thumbnails, video frames).
// Rows are stored bottom row first, like Texture2D, so pixel (x, y) is screen point (x + 0.5, y + 0.5).

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/IDestroyable.h"
#include "engine/core/math/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

class RenderTexture : public vx::Object, public IDestroyable {
public:
    // Sizes must be positive; the content starts transparent black.
    RenderTexture(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    std::string name;

    Color32* data() { return _pixels.data(); }
    const Color32* data() const { return _pixels.data(); }
    Color32* Row(int y) { return _pixels.data() + static_cast<std::size_t>(y) * _width; }
    const Color32* Row(int y) const { return _pixels.data() + static_cast<std::size_t>(y) * _width; }
    // Clamped to the edge, like Texture2D::GetPixel.
    Color32 GetPixel32(int x, int y) const;

    void Clear(Color32 color);
    // Changes the size; the content becomes transparent black.
    void Resize(int width, int height);
    // Grows with every frame rendered into the texture, for presenters that upload it.
    std::uint64_t version() const { return _version; }
    void MarkChanged() { ++_version; }

    void DestroyNow() override;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
    std::uint64_t _version = 0;
};

// Copies the pixels of `source` inside `rect` (pixel coordinates, origin bottom-left; rounded to whole
// pixels and clipped to the texture) into a new Texture2D of the clipped size. Throws
// ArgumentException when nothing of the rectangle lies inside the texture.
vx::ObjectRef<Texture2D> ReadPixels(const RenderTexture& source, const Rect& rect);
// Copies the pixels of `source` inside `rect` (its corner rounded to whole pixels, its size
// truncated) into `destination` with the rectangle's corner at (destX, destY). The part of the
// rectangle outside either texture is skipped, so those pixels of `destination` stay as they are.
// Throws ArgumentException when nothing of the rectangle lies inside the source.
void ReadPixels(const RenderTexture& source, const Rect& rect, Texture2D& destination, int destX, int destY);

} // namespace Engine
