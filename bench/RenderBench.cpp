// Headless rendering cost: a 1280x720 frame of 500 sprites through the software renderer, and the PNG
// encoding of a 450x253 thumbnail.

#include "engine/render/OrthographicCamera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderServer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInstance.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A 64x64 sprite with a soft-edged disc, so blending and bilinear sampling both do real work.
vx::ObjectRef<Engine::Sprite> DiscSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto texture = vx::MakeObject<Engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The centre 31.5 lies midway between pixels 0 and 63, which keeps the disc symmetric.
            float dx = x - 31.5f, dy = y - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 28 pixels from the centre, then a linear fall to clear at 32: at
            // distance 30 alpha is 0.5, stored as 127.
            float a = d < 28.0f ? 1.0f : (d < 32.0f ? (32.0f - d) / 4.0f : 0.0f);
            texture->SetPixel32(x, y, Engine::Color32(r, g, b, static_cast<std::uint8_t>(a * 255.0f)));
        }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f);
}

// `sprites` holds the references to the four discs while the entries of `list` are set from plain
// pointers to them, so both live and die together here.
struct Scene {
    std::vector<vx::ObjectRef<Engine::Sprite>> sprites;
    Engine::SpriteDrawList list;
    Engine::OrthographicCamera camera;

    Scene(int count, int width, int height) {
        sprites = {DiscSprite(230, 60, 60), DiscSprite(60, 200, 90), DiscSprite(70, 110, 240), DiscSprite(240, 220, 80)};
        camera.orthographicSize = 3.6f;  // 100 pixels per unit at 720 lines
        camera.backgroundColor = Engine::Color(0.1f, 0.12f, 0.2f, 1.0f);
        camera.screenWidth = width;
        camera.screenHeight = height;
        // A fixed seed gives the same layout on every run, so timings and the PNG size stay
        // comparable. Reordering the draws below changes the picture.
        std::mt19937 rng(12345);
        // The ranges are the camera's half extents, 640 and 360 pixels at 100 per unit, so every
        // centre falls inside the view. 450x253 has nearly the same aspect and shows the same
        // area.
        std::uniform_real_distribution<float> x(-6.4f, 6.4f), y(-3.6f, 3.6f), angle(0.0f, 360.0f), scale(0.6f, 1.4f);
        for (int i = 0; i < count; ++i) {
            Engine::SpriteInstance s;
            s.sprite = sprites[i % sprites.size()].get();
            s.position = {x(rng), y(rng)};
            s.rotation = angle(rng);
            float k = scale(rng);
            s.scale = {k, k};
            // 4 sprites, 7 orders and every fifth hue-shifted share no factor, so colours, layers
            // and shifts mix in all combinations, and the list is not in sorting order.
            s.sortingOrder = i % 7;
            if (i % 5 == 0) s.hsv.hueShift = 40.0f;
            list.push_back(s);
        }
    }
};

void BM_RenderFrame500Sprites(benchmark::State& state) {
    Scene scene(500, 1280, 720);
    Engine::SoftwareRenderServer server;
    Engine::RenderTexture screen(1280, 720);
    Engine::RenderFrameData frame;
    // The frame only points at the scene's camera and list, so `scene` must outlive the loop.
    frame.cameras = {&scene.camera};
    frame.sprites = &scene.list;
    for (auto _ : state) {
        server.RenderFrame(screen, frame);
        benchmark::DoNotOptimize(screen.data());
    }
    // One iteration is one frame, so the rate is frames per second: 50 iterations in 2 s give 25.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame500Sprites)->Unit(benchmark::kMillisecond);

void BM_EncodeThumbnailPng(benchmark::State& state) {
    Scene scene(150, 450, 253);
    Engine::SoftwareRenderServer server;
    Engine::RenderTexture thumbnail(450, 253);
    // Drawing and reading back happen once, before the loop, so only the encoding is timed.
    server.RenderToTexture(scene.camera, scene.list, thumbnail);
    auto picture = Engine::ReadPixels(thumbnail, Engine::Rect(0, 0, 450, 253));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = picture->EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeThumbnailPng)->Unit(benchmark::kMillisecond);

} // namespace
