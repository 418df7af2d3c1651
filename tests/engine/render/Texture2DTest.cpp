#include "engine/render/Texture2D.h"

#include "base/errors/Exception.h"
#include "tests/engine/render/RenderTestHelpers.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

vx::ObjectRef<Texture2D> Pattern(int w, int h) {
    auto t = vx::MakeObject<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                        static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x * y * 10)));
    return t;
}

// The offset of the first chunk of that type in a PNG file (its length field).
std::size_t FindChunk(const std::vector<std::uint8_t>& png, std::string_view type) {
    std::size_t pos = 8;
    while (pos + 8 <= png.size()) {
        const std::size_t length = static_cast<std::size_t>(png[pos]) << 24 | png[pos + 1] << 16 | png[pos + 2] << 8 | png[pos + 3];
        if (std::string_view(reinterpret_cast<const char*>(&png[pos + 4]), 4) == type) return pos;
        pos += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

// Writes the checksum of the chunk at `pos` again after its content was changed.
void FixChecksum(std::vector<std::uint8_t>& png, std::size_t pos) {
    const std::size_t length = static_cast<std::size_t>(png[pos]) << 24 | png[pos + 1] << 16 | png[pos + 2] << 8 | png[pos + 3];
    const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), &png[pos + 4], static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) png[pos + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(Texture2DTest, PngRoundTripKeepsPixelsAndIsUpright) {
    auto original = Pattern(5, 3);
    std::vector<std::uint8_t> png = original->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.width(), 5);
    ASSERT_EQ(decoded.height(), 3);
    EXPECT_EQ(decoded.GetPixels32(), original->GetPixels32());

    // Read the file with SDL_image directly: its first row is the texture's top row (y = height - 1).
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(raw, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(rgba, nullptr);
    const auto* firstRow = static_cast<const std::uint8_t*>(rgba->pixels);
    Color32 topLeft(firstRow[0], firstRow[1], firstRow[2], firstRow[3]);
    SDL_FreeSurface(rgba);
    EXPECT_EQ(topLeft, original->GetPixel32(0, 2));
}

TEST(Texture2DTest, LoadFromFileAndBadData) {
    auto original = Pattern(4, 4);
    auto png = original->EncodeToPNG();
    auto path = std::filesystem::temp_directory_path() /
                ("vx_texture2d_test-" + std::to_string(::getpid()) + ".png");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    auto loaded = Texture2D::LoadFromFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(loaded->GetPixels32(), original->GetPixels32());
    EXPECT_THROW(Texture2D::LoadFromFile(path.string()), vx::Exception);

    // Bytes that aren't an image leave the texture as it was.
    std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(loaded->LoadImage(junk));
    EXPECT_FALSE(loaded->LoadImage({}));
    EXPECT_EQ(loaded->GetPixels32(), original->GetPixels32());
}

TEST(Texture2DTest, PixelAccessClampsReadsIgnoresOutsideWritesAndChecksSizes) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    t.SetPixel(2, 1, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(Near(t.GetPixel32(2, 1), Color32(255, 128, 0, 255)));
    EXPECT_EQ(t.GetPixel32(7, 9), t.GetPixel32(2, 1));  // clamped to the edge
    t.SetPixel32(-1, 0, kRed);
    t.SetPixel32(3, 0, kRed);
    for (Color32 p : t.GetPixels32()) EXPECT_NE(p, kRed);

    std::vector<Color> pixels = t.GetPixels();
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_NEAR(pixels[5].g, 128.0f / 255.0f, 1e-6f);  // bottom row first: (2, 1) is the last
    EXPECT_THROW(t.SetPixels(std::vector<Color>(5)), vx::ArgumentException);
    EXPECT_THROW(Texture2D(0, 4), vx::ArgumentOutOfRangeException);
    std::uint64_t v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
}

// A loaded PNG knows its size at once and decodes its pixels for whichever access comes first.
TEST(Texture2DTest, EveryPixelAccessDecodesALoadedPngFirst) {
    const auto original = Pattern(5, 3);
    const std::vector<std::uint8_t> png = original->EncodeToPNG();
    const std::vector<Color32> expected = original->GetPixels32();
    const std::vector<std::pair<std::string, std::function<std::vector<Color32>(Texture2D&)>>> accesses = {
        {"GetPixels32", [](Texture2D& t) { return t.GetPixels32(); }},
        {"GetPixels", [](Texture2D& t) {
             std::vector<Color32> out;
             for (const Color& c : t.GetPixels()) out.emplace_back(c);
             return out;
         }},
        {"GetPixel32", [](Texture2D& t) {
             std::vector<Color32> out;
             for (int y = 0; y < t.height(); ++y)
                 for (int x = 0; x < t.width(); ++x) out.push_back(t.GetPixel32(x, y));
             return out;
         }},
        {"const data", [](Texture2D& t) {
             const Texture2D& read = t;
             return std::vector<Color32>(read.data(), read.data() + read.width() * read.height());
         }},
        {"EncodeToPNG", [](Texture2D& t) {
             Texture2D again(1, 1);
             EXPECT_TRUE(again.LoadImage(t.EncodeToPNG()));
             return again.GetPixels32();
         }},
        {"SetPixel32 keeps the rest", [](Texture2D& t) {
             t.SetPixel32(0, 0, t.GetPixel32(0, 0));
             return t.GetPixels32();
         }},
    };
    for (const auto& [access, read] : accesses) {
        SCOPED_TRACE(access);
        Texture2D texture(1, 1);
        const std::uint64_t version = texture.version();
        ASSERT_TRUE(texture.LoadImage(png));
        EXPECT_EQ(texture.width(), 5);
        EXPECT_EQ(texture.height(), 3);
        EXPECT_GT(texture.version(), version);
        EXPECT_TRUE(texture.isDecodePending());
        EXPECT_EQ(read(texture), expected);
        EXPECT_FALSE(texture.isDecodePending());
    }

    // Writers that replace every pixel need no decoding and leave nothing pending behind them.
    Texture2D filled(1, 1);
    ASSERT_TRUE(filled.LoadImage(png));
    filled.Fill(kRed);
    EXPECT_FALSE(filled.isDecodePending());
    EXPECT_EQ(filled.GetPixels32(), std::vector<Color32>(15, kRed));
    ASSERT_TRUE(filled.LoadImage(png));
    filled.Reinitialize(2, 2);
    EXPECT_EQ(filled.GetPixels32(), std::vector<Color32>(4, Color32(0, 0, 0, 0)));
}

// A damaged PNG is refused at load; one damaged under right checksums loads with its header's size
// and reports at its first use.
TEST(Texture2DTest, DamagedPngsAreRefusedAtLoadOrReportedAtFirstUse) {
    const std::vector<std::uint8_t> png = Pattern(4, 4)->EncodeToPNG();
    const std::size_t header = FindChunk(png, "IHDR");
    const std::size_t data = FindChunk(png, "IDAT");
    const std::vector<std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>>> refused = {
        {"truncated", [&](auto& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a picture byte changed", [&](auto& bytes) { bytes[data + 10] ^= 0x40; }},
        {"a bit depth that does not exist", [&](auto& bytes) {
             bytes[header + 8 + 8] = 3;
             FixChecksum(bytes, header);
         }},
        {"no width", [&](auto& bytes) {
             for (int i = 0; i < 4; ++i) bytes[header + 8 + i] = 0;
             FixChecksum(bytes, header);
         }},
        {"no picture data", [&](auto& bytes) {
             bytes[data + 4] = 'i';
             bytes[data + 5] = 'D';
             FixChecksum(bytes, data);
         }},
    };
    for (const auto& [damage, apply] : refused) {
        SCOPED_TRACE(damage);
        std::vector<std::uint8_t> bytes = png;
        apply(bytes);
        Texture2D texture(2, 1);
        texture.Fill(kRed);
        EXPECT_FALSE(texture.LoadImage(bytes));
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(2, kRed));
    }

    // A file its decoder reads but whose structure is not whole (here without its end) is decoded
    // at once, as before.
    Texture2D unfinished(1, 1);
    ASSERT_TRUE(unfinished.LoadImage(std::span(png).first(FindChunk(png, "IEND"))));
    EXPECT_FALSE(unfinished.isDecodePending());
    EXPECT_EQ(unfinished.GetPixels32(), Pattern(4, 4)->GetPixels32());

    Vexlings::Testing::ScopedLogCapture log;
    std::vector<std::uint8_t> bytes = png;
    // The compressed stream's first byte names its method: 0x78 is DEFLATE, 0x7F no method at all.
    bytes[data + 8] = 0x7F;
    FixChecksum(bytes, data);
    Texture2D texture(1, 1);
    texture.name = "crate";
    ASSERT_TRUE(texture.LoadImage(bytes));
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(log->Count(LogType::Error), 0);
    EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(16, Color32(0, 0, 0, 0)));
    EXPECT_EQ(log->Count("The picture of the texture 'crate' cannot be decoded"), 1);
    EXPECT_EQ(texture.GetPixel32(3, 3), Color32(0, 0, 0, 0));
    EXPECT_EQ(log->Count(LogType::Error), 1) << "reported once";
}

// A PNG whose header declares another size, with its checksum made right again.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = Pattern(4, 4)->EncodeToPNG();
    const std::size_t header = FindChunk(png, "IHDR");
    for (int i = 0; i < 4; ++i) {
        png[header + 8 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[header + 12 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    FixChecksum(png, header);
    return png;
}

// A JPG's start and frame header declaring that size, which is all a decoder needs to allocate.
std::vector<std::uint8_t> JpgDeclaring(std::uint16_t width, std::uint16_t height) {
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x0B, 8,
            static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width), 1, 1, 0x11, 0, 0xFF, 0xD9};
}

// A header is believed only up to the largest side a texture may have: a 30000-pixel square would
// cost 3.6 GB of pixels, at once or when its decoding fails later.
TEST(Texture2DTest, PicturesDeclaringMoreThanTheLargestSideAreRefusedUndecoded) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } refused[] = {
        {"a PNG of 30000 by 30000", PngDeclaring(30000, 30000)},
        {"a PNG of 2^31-1 by 1", PngDeclaring(0x7FFFFFFF, 1)},
        {"a PNG one pixel wider than allowed", PngDeclaring(Texture2D::kMaxPictureSide + 1, 4)},
        {"a JPG of 30000 by 30000", JpgDeclaring(30000, 30000)},
        {"a picture of another kind", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        Texture2D texture(2, 1);
        EXPECT_FALSE(texture.LoadImage(c.bytes));
        EXPECT_EQ(texture.width(), 2);
        EXPECT_FALSE(texture.isDecodePending());
        EXPECT_THROW(Texture2D::LoadFromMemory(c.bytes.data(), c.bytes.size(), c.name), vx::Exception);
    }
    // The largest side itself still loads.
    Texture2D strip(Texture2D::kMaxPictureSide, 1);
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(strip.EncodeToPNG()));
    EXPECT_EQ(loaded.width(), Texture2D::kMaxPictureSide);
}

} // namespace
} // namespace Engine
