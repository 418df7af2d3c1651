#pragma once
// An RGBA8 image in memory that sprites and UI images draw from; loads PNG/JPG and encodes PNG.
// A PNG given to LoadImage is decoded when its pixels are first used: its size is known at once
// from the file's header, and a match that never draws never pays for the pixels.
// Row order: row 0 is the BOTTOM row (y grows upwards, as screen and world coordinates do);
// GetPixel/SetPixel/GetPixels and read-back all use that order, and EncodeToPNG/LoadImage flip at the
// file boundary, so files stay upright (their first row is the top of the picture).

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/IDestroyable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture2D : public vx::Object, public IDestroyable {
public:
    // A texture of the given size, transparent black. Sizes must be positive.
    Texture2D(int width, int height);

    // The longest side of a picture read from a file or from bytes: a header that declares more is
    // refused before anything is decoded, so that no picture costs more than 256 MiB of pixels.
    static constexpr int kMaxPictureSide = 8192;

    // Decodes a PNG or JPG file; throws vx::Exception naming the file when it can't be read or is
    // larger than kMaxPictureSide a side.
    static vx::ObjectRef<Texture2D> LoadFromFile(const std::string& path);
    // Decodes a PNG or JPG held in memory (a downloaded file); throws vx::Exception naming `name`
    // when the bytes are no such image.
    static vx::ObjectRef<Texture2D> LoadFromMemory(const void* data, std::size_t size, const std::string& name);

    int width() const { return _width; }
    int height() const { return _height; }

    std::string name;
    // Sampling settings, kept as plain data: the software renderer honours Point and Bilinear
    // (Trilinear samples as Bilinear) and always clamps to the sprite's rectangle.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Out-of-range coordinates are clamped to the edge on reads and ignored on writes. Every access
    // to the pixels below decodes a picture left pending by LoadImage first.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    // All pixels, bottom row first; the setters require exactly width*height entries.
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);
    const std::vector<Color32>& GetPixels32() const {
        EnsureDecoded();
        return _pixels;
    }
    void SetPixels32(std::vector<Color32> pixels);
    // Fills every pixel.
    void Fill(Color32 color);
    // Changes the size; the content becomes transparent black.
    void Reinitialize(int width, int height);

    // Marks the pixels as changed for renderers that keep an uploaded copy (version() grows). The
    // software renderer reads the pixels directly, so edits show even without Apply.
    void Apply() { ++_version; }
    std::uint64_t version() const { return _version; }

    Color32* data() {
        EnsureDecoded();
        return _pixels.data();
    }
    const Color32* data() const {
        EnsureDecoded();
        return _pixels.data();
    }

    // Replaces size and content with a PNG or JPG. Returns false on data that isn't such an image, or
    // one larger than kMaxPictureSide a side, and then leaves the texture as it was. A PNG found whole now (its chunks, their checksums, its header)
    // takes its size from the header and has its pixels decoded on first use; should that decoding
    // still fail, the error is logged naming the texture and its pixels stay transparent black.
    // Anything else (a JPG, a PNG not whole) is decoded now.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // Whether pixels are still waiting to be decoded.
    bool isDecodePending() const { return !_encoded.empty(); }
    // The picture as a PNG file, top row first.
    std::vector<std::uint8_t> EncodeToPNG() const;

    void DestroyNow() override;

private:
    void EnsureDecoded() const {
        if (!_encoded.empty()) DecodePending();
    }
    void DecodePending() const;

    int _width = 0;
    int _height = 0;
    // Decoded on first use from _encoded (then emptied), hence mutable.
    mutable std::vector<Color32> _pixels;
    mutable std::vector<std::uint8_t> _encoded;
    std::uint64_t _version = 0;
};

} // namespace Engine
