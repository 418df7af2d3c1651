/*
 * Decodes PNG and JPG bytes into bottom-first RGBA8 rows, keeps them for reading and writing, and
 * encodes them back to PNG. Bytes pass a header parse and a size limit before SDL_image sees them,
 * then a flip into _pixels. LoadImage can instead store a checked PNG in _encoded with _pixels
 * empty, and the first pixel access goes through EnsureDecoded to DecodePending. While _encoded is
 * non-empty it stands for the picture, so code that replaces all the pixels must clear it, or the
 * old picture would later be decoded over the new one.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace Engine {

namespace {
void CheckSize(int width, int height) {
    if (width <= 0) throw vx::ArgumentOutOfRangeException("width", "Texture width must be positive.");
    if (height <= 0) throw vx::ArgumentOutOfRangeException("height", "Texture height must be positive.");
}

// Converts a decoded surface to RGBA8, bottom row first. Returns false when SDL can't convert it.
bool SurfaceToPixels(SDL_Surface* surface, int& width, int& height, std::vector<Color32>& out) {
    // SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory order on any host, which lets
    // the rows be copied straight into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<std::size_t>(width) * height);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because the order is reversed and the surface's pitch may be wider than
    // width * 4 bytes. With height 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[static_cast<std::size_t>(height - 1 - row) * width], src + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Built byte by byte, so neither the host's byte order nor the alignment of p matters; the bytes
// 0, 0, 1, 0 give 256. The caller must have checked that four bytes are there.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

enum class PictureFormat { Png, Jpg };

// The format of a PNG or JPG and the size its header declares; false for anything else. Only these
// two are decoded, so that no other decoder ever reads bytes from outside.
bool ReadDeclaredSize(std::span<const std::uint8_t> bytes, PictureFormat& format, std::uint32_t& width,
                      std::uint32_t& height) {
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach exactly to the end of the height: signature 8, chunk length 4, chunk type 4,
    // width 4, height 4. A shorter PNG falls through to the JPG test and fails on its first byte.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
        if (std::memcmp(&bytes[12], "IHDR", 4) != 0) return false;
        format = PictureFormat::Png;
        width = BigEndian32(&bytes[16]);
        height = BigEndian32(&bytes[20]);
        return true;
    }
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    // The segments up to the frame header, which holds the size; a scan before it is no picture.
    std::size_t pos = 2;
    // The loop condition guarantees the marker and its two length bytes, so the reads up to pos +
    // 3 and the subtraction in the length check stay in range.
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF) return false;
        const std::uint8_t marker = bytes[pos + 1];
        // Advancing by one byte only lets the second 0xFF serve as the lead byte of the marker
        // that follows.
        if (marker == 0xFF) {
            ++pos; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2; // markers without a segment
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;
        const std::size_t length = static_cast<std::size_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
        // The length counts its own two bytes but not the marker, so it can't be below 2 and must
        // fit in what follows the marker.
        if (length < 2 || length > bytes.size() - pos - 2) return false;
        // C4, C8 and CC lie within the range of the frame headers but are not frames (Huffman
        // tables, a reserved code, arithmetic conditioning), so their bytes must not be read as a
        // size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes from pos + 2 end at pos + 8, the last byte read for the width. Height
            // comes before width in a JPG frame, the reverse of PNG.
            if (length < 7) return false;
            format = PictureFormat::Jpg;
            height = static_cast<std::uint32_t>(bytes[pos + 5]) << 8 | bytes[pos + 6];
            width = static_cast<std::uint32_t>(bytes[pos + 7]) << 8 | bytes[pos + 8];
            return true;
        }
        // Skips the marker and its segment: a segment of length 16 at pos 2 puts the next marker
        // at 20.
        pos += 2 + length;
    }
    return false;
}

// Compares while the sizes are still unsigned, so a declared side above the range of int is
// refused here and the later casts to int lose nothing.
bool IsAllowedSize(std::uint32_t width, std::uint32_t height) {
    const auto most = static_cast<std::uint32_t>(Texture2D::kMaxPictureSide);
    return width > 0 && height > 0 && width <= most && height <= most;
}

// Decodes a PNG or JPG held in memory to RGBA8, bottom row first. A picture whose header declares a
// side beyond the largest a texture may have is refused before anything is decoded or allocated.
bool DecodeImage(std::span<const std::uint8_t> bytes, int& width, int& height, std::vector<Color32>& out) {
    // SDL_RWFromConstMem takes the size as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    PictureFormat format{};
    std::uint32_t declaredWidth = 0, declaredHeight = 0;
    if (!ReadDeclaredSize(bytes, format, declaredWidth, declaredHeight)) {
        SDL_SetError("not a PNG or JPG picture");
        return false;
    }
    if (!IsAllowedSize(declaredWidth, declaredHeight)) {
        SDL_SetError("the picture is %ux%u, more than %d pixels a side", static_cast<unsigned>(declaredWidth),
                     static_cast<unsigned>(declaredHeight), Texture2D::kMaxPictureSide);
        return false;
    }
    // The stream reads the caller's bytes in place without copying them; they only need to last
    // until the load below returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // IMG_LoadTyped_RW frees the source whatever happens.
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, format == PictureFormat::Png ? "PNG" : "JPG");
    if (!surface) return false;
    // The size limit was applied to the header's numbers, so the decoded surface has to agree with
    // them. On a mismatch the conversion is skipped and out stays untouched.
    const bool ok = surface->w == static_cast<int>(declaredWidth) && surface->h == static_cast<int>(declaredHeight) &&
                    SurfaceToPixels(surface, width, height, out);
    SDL_FreeSurface(surface);
    if (!ok) SDL_SetError("the picture is not the size its header gives");
    return ok && width > 0 && height > 0;
}

// The pairs of colour type and bit depth that PNG permits. Type 3 is the palette kind, whose
// indices have at most 8 bits.
bool IsPngBitDepth(int colourType, int depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// The size of a PNG that is whole: every chunk within the bytes and its checksum right, a header
// libpng accepts first, picture data, a palette when the colours need one, and an end. False for
// anything else, a JPG included. What this cannot see is a compressed picture that is damaged under
// right checksums.
bool ReadPngSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    std::size_t pos = sizeof kSignature;
    int colourType = -1;
    bool sawData = false;
    bool sawPalette = false;
    for (;;) {
        // pos never passes the end, so the subtraction can't wrap. Twelve bytes are the least a
        // chunk takes: length, type and checksum around empty data.
        if (bytes.size() - pos < 12) return false;
        const std::uint32_t length = BigEndian32(&bytes[pos]);
        if (length > bytes.size() - pos - 12) return false;
        const std::uint8_t* type = &bytes[pos + 4];
        const std::uint8_t* data = type + 4;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // starting from type.
        if (crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length) + 4) != BigEndian32(data + length)) return false;
        const std::string_view chunk(reinterpret_cast<const char*>(type), 4);
        // A negative colourType means that no header has been seen yet, which forces IHDR to be
        // the first chunk; a second one is refused below.
        if (colourType < 0) {
            if (chunk != "IHDR" || length != 13) return false;
            const std::uint32_t w = BigEndian32(data);
            const std::uint32_t h = BigEndian32(data + 4);
            const int depth = data[8];
            colourType = data[9];
            // The last three bytes are the compression and filter methods, for which PNG defines
            // only 0, and the interlace flag, 0 or 1.
            if (!IsAllowedSize(w, h) || !IsPngBitDepth(colourType, depth) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return false;
            // Written before the remaining chunks are checked, so the outputs may be set even when
            // the result is false. LoadImage therefore passes locals.
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else if (chunk == "IHDR") {
            return false;
        } else if (chunk == "PLTE") {
            sawPalette = true;
        } else if (chunk == "IDAT") {
            sawData = true;
        } else if (chunk == "IEND") {
            // Returns at the end chunk, so bytes after it are not looked at. Palette images need
            // PLTE; for the other colour types it is optional.
            return sawData && (colourType != 3 || sawPalette);
        }
        // Other chunk types are passed over once their checksum holds. The header at 8 with 13
        // data bytes leads to 8 + 12 + 13 = 33.
        pos += 12 + static_cast<std::size_t>(length);
    }
}

// The write callback for stb_image_write: context is the output vector, and appending keeps the
// bytes in order however many calls deliver them.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

// The row copies from SDL and the four-component rows handed to the PNG writer both treat a
// Color32 array as raw bytes.
static_assert(sizeof(Color32) == 4, "pixels are tightly packed RGBA8");

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

// Decodes at once, unlike LoadImage with a PNG, so a damaged picture throws here and not at a
// later pixel access.
vx::ObjectRef<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = vx::TextFile::ReadAllBytes(path);
    } catch (const vx::Exception& e) {
        throw vx::Exception("Could not load image '" + path + "': " + e.Message());
    }
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (!DecodeImage(bytes, w, h, pixels)) throw vx::Exception("Could not load image '" + path + "': " + IMG_GetError());
    auto texture = vx::MakeObject<Texture2D>(w, h);
    // Replaces the transparent buffer the constructor made; w and h come from the same decode, so
    // the count still equals width * height.
    texture->_pixels = std::move(pixels);
    texture->name = path;
    return texture;
}

vx::ObjectRef<Texture2D> Texture2D::LoadFromMemory(const void* data, std::size_t size, const std::string& name) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw vx::Exception("Could not load image '" + name + "': no image data");
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (!DecodeImage(std::span(static_cast<const std::uint8_t*>(data), size), w, h, pixels))
        throw vx::Exception("Could not load image '" + name + "': " + IMG_GetError());
    auto texture = vx::MakeObject<Texture2D>(w, h);
    texture->_pixels = std::move(pixels);
    texture->name = name;
    return texture;
}

void Texture2D::Reinitialize(int width, int height) {
    // Checked before anything changes, so a throw leaves an existing texture intact.
    // kMaxPictureSide isn't applied here, as it limits decoded pictures only.
    CheckSize(width, height);
    _width = width;
    _height = height;
    _encoded.clear();
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
    ++_version;
}

// Runs from const accessors and swaps the mutable buffers, so the first read after LoadImage does
// the whole decoding and fills _pixels.
void Texture2D::DecodePending() const {
    const std::vector<std::uint8_t> encoded = std::move(_encoded);
    // A moved-from vector has no guaranteed content; clearing it ends the pending state before
    // decoding, so a failed picture is tried and logged only once.
    _encoded.clear();
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    const bool decoded = DecodeImage(encoded, w, h, pixels);
    // width() and height() already reported the header's size to callers, so pixels of another
    // size can't be taken over.
    if (decoded && w == _width && h == _height) {
        _pixels = std::move(pixels);
        return;
    }
    Debug::LogError("The picture of the texture '" + name + "' cannot be decoded: " +
                    (decoded ? std::string("its size is not the one its header gives") : std::string(IMG_GetError())));
    _pixels.assign(static_cast<std::size_t>(_width) * _height, Color32(0, 0, 0, 0));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    EnsureDecoded();
    // Empty after DestroyNow, which keeps the width and height but drops the pixels.
    if (_pixels.empty()) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // While a picture is pending _pixels is empty, and without this step the write would be
    // dropped. The version isn't raised by pixel writes; Apply does that.
    EnsureDecoded();
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = color;
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }
void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32(color)); }

std::vector<Color> Texture2D::GetPixels() const {
    EnsureDecoded();
    std::vector<Color> out;
    out.reserve(_pixels.size());
    for (Color32 p : _pixels) out.push_back(p);
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    EnsureDecoded();
    if (pixels.size() != _pixels.size())
        throw vx::ArgumentException("Array size must be width * height.", "pixels");
    for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Color32(pixels[i]);
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // Compares with the stored size and not with _pixels.size(), which is 0 while a picture is
    // pending. Nothing is decoded, since every pixel is replaced.
    if (pixels.size() != static_cast<std::size_t>(_width) * _height)
        throw vx::ArgumentException("Array size must be width * height.", "pixels");
    _encoded.clear();
    _pixels = std::move(pixels);
}

void Texture2D::Fill(Color32 color) {
    _encoded.clear();
    _pixels.assign(static_cast<std::size_t>(_width) * _height, color);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0;
    // Only a PNG that passes the chunk checks is deferred; everything else must prove itself by
    // decoding now, so that false can be returned.
    if (ReadPngSize(bytes, w, h)) {
        _width = w;
        _height = h;
        _pixels.clear();
        _pixels.shrink_to_fit();
        // Copies the bytes, because the caller's span need not outlive this call while decoding
        // happens later.
        _encoded.assign(bytes.begin(), bytes.end());
        ++_version;
        return true;
    }
    std::vector<Color32> pixels;
    // Decodes into locals, so a failure returns before any member has changed.
    if (!DecodeImage(bytes, w, h, pixels)) return false;
    _width = w;
    _height = h;
    // Drops a PNG still pending from an earlier call, which would otherwise overwrite these pixels
    // on the next access.
    _encoded.clear();
    _pixels = std::move(pixels);
    ++_version;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    EnsureDecoded();
    std::vector<std::uint8_t> out;
    if (_pixels.empty()) return out;
    // Hand the rows over top first through a negative stride, without copying the picture.
    const auto* top = reinterpret_cast<const std::uint8_t*>(&_pixels[static_cast<std::size_t>(_height - 1) * _width]);
    // For a 4x3 picture, top points at pixel 8 and the stride is -16 bytes, so the writer reads
    // the rows starting at pixels 8, 4 and 0.
    int stride = -_width * 4;
    if (!stbi_write_png_to_func(&AppendBytes, &out, _width, _height, 4, top, stride))
        throw vx::Exception("PNG encoding failed.");
    return out;
}

void Texture2D::DestroyNow() {
    MarkDestroyed();
    // Also drops a pending picture, so a later access finds nothing to decode. shrink_to_fit asks
    // for the memory back, which clear alone keeps.
    _encoded.clear();
    _encoded.shrink_to_fit();
    _pixels.clear();
    _pixels.shrink_to_fit();
}

} // namespace Engine
