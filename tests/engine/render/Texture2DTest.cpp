#include "engine/render/Texture2D.h"

#include "base/Exception.h"
#include "tests/engine/render/RenderTestHelpers.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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

} // namespace
} // namespace Engine
