#include "engine/render/Texture2D.h"

#include "base/Exception.h"

#include <SDL.h>
#include <SDL_image.h>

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

namespace Engine {

namespace {
void CheckSize(int width, int height) {
    if (width <= 0) throw vx::ArgumentOutOfRangeException("width", "Texture width must be positive.");
    if (height <= 0) throw vx::ArgumentOutOfRangeException("height", "Texture height must be positive.");
}

// Converts a decoded surface to RGBA8, bottom row first. Returns false when SDL can't convert it.
bool SurfaceToPixels(SDL_Surface* surface, int& width, int& height, std::vector<Color32>& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<std::size_t>(width) * height);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[static_cast<std::size_t>(height - 1 - row) * width], src + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

static_assert(sizeof(Color32) == 4, "pixels are tightly packed RGBA8");

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

vx::ObjectRef<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) throw vx::Exception("Could not load image '" + path + "': " + IMG_GetError());
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    bool ok = SurfaceToPixels(surface, w, h, pixels);
    SDL_FreeSurface(surface);
    if (!ok) throw vx::Exception("Could not convert image '" + path + "': " + SDL_GetError());
    auto texture = vx::MakeObject<Texture2D>(w, h);
    texture->_pixels = std::move(pixels);
    texture->name = path;
    return texture;
}

vx::ObjectRef<Texture2D> Texture2D::LoadFromMemory(const void* data, std::size_t size, const std::string& name) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw vx::Exception("Could not load image '" + name + "': no image data");
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    // IMG_Load_RW frees the source whatever happens.
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!surface) throw vx::Exception("Could not load image '" + name + "': " + IMG_GetError());
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    bool ok = SurfaceToPixels(surface, w, h, pixels);
    SDL_FreeSurface(surface);
    if (!ok) throw vx::Exception("Could not convert image '" + name + "': " + SDL_GetError());
    auto texture = vx::MakeObject<Texture2D>(w, h);
    texture->_pixels = std::move(pixels);
    texture->name = name;
    return texture;
}

void Texture2D::Reinitialize(int width, int height) {
    CheckSize(width, height);
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
    ++_version;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (_pixels.empty()) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = color;
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }
void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32(color)); }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(_pixels.size());
    for (Color32 p : _pixels) out.push_back(p);
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != _pixels.size())
        throw vx::ArgumentException("Array size must be width * height.", "pixels");
    for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Color32(pixels[i]);
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != _pixels.size())
        throw vx::ArgumentException("Array size must be width * height.", "pixels");
    _pixels = std::move(pixels);
}

void Texture2D::Fill(Color32 color) { std::fill(_pixels.begin(), _pixels.end(), color); }

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return false;
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    bool ok = SurfaceToPixels(surface, w, h, pixels);
    SDL_FreeSurface(surface);
    if (!ok || w <= 0 || h <= 0) return false;
    _width = w;
    _height = h;
    _pixels = std::move(pixels);
    ++_version;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (_pixels.empty()) return out;
    // Hand the rows over top first through a negative stride, without copying the picture.
    const auto* top = reinterpret_cast<const std::uint8_t*>(&_pixels[static_cast<std::size_t>(_height - 1) * _width]);
    int stride = -_width * 4;
    if (!stbi_write_png_to_func(&AppendBytes, &out, _width, _height, 4, top, stride))
        throw vx::Exception("PNG encoding failed.");
    return out;
}

void Texture2D::DestroyNow() {
    MarkDestroyed();
    _pixels.clear();
    _pixels.shrink_to_fit();
}

} // namespace Engine
