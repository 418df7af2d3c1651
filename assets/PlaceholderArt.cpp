#include "assets/PlaceholderArt.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Vexlings::Game::AssetsDatabase::PlaceholderArt {

vx::ObjectRef<Engine::Sprite> Solid(Engine::Color32 color, int size) {
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    texture->Fill(color);
    texture->filterMode = Engine::FilterMode::Point;
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 100.0f);
}

namespace {

// The texel offsets from a shape's centre are whole or half texels, so their squared distance is
// exact in double: comparing it with a squared radius decides as comparing the rounded distance
// with the radius does (whole and half texels never land within a rounding step of a radius), without
// a square root per texel. That distance is the sum of the squares of its column's and its row's
// offsets, each worked out once per column and per row instead of once per texel.
template <class Offset>
std::vector<double> SquaredOffsets(int size, Offset offset) {
    std::vector<double> squares(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double d = offset(i);
        squares[static_cast<std::size_t>(i)] = d * d;
    }
    return squares;
}

} // namespace

vx::ObjectRef<Engine::Sprite> RoundedPanel(Engine::Color32 fill, Engine::Color32 outline, int radius) {
    int size = radius * 2 + 2;
    // A new texture is transparent black: the shape is drawn straight into its pixels.
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    Engine::Color32* const pixels = texture->data();
    const float r = static_cast<float>(radius);
    const double outer = static_cast<double>(r) * static_cast<double>(r);
    const double innerRadius = static_cast<double>(r - 2.0f);
    const double inner = innerRadius * innerRadius;
    // Distance to the nearest corner's centre, for texels in the corner squares.
    const auto squares = SquaredOffsets(size, [&](int i) {
        const float centre = std::clamp(static_cast<float>(i) + 0.5f, r, static_cast<float>(size) - r);
        return static_cast<double>(static_cast<float>(i) + 0.5f - centre);
    });
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d2 = squares[static_cast<std::size_t>(x)] + squares[static_cast<std::size_t>(y)];
            if (d2 > outer) continue;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                innerRadius < 0.0 || d2 > inner ? outline : fill;
        }
    Engine::SpriteBorder border{r, r, r, r};
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 100.0f, border);
}

vx::ObjectRef<Engine::Sprite> Ring(Engine::Color32 color, int size, int thickness) {
    // A new texture is transparent black: the ring is drawn straight into its pixels.
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    Engine::Color32* const pixels = texture->data();
    float c = static_cast<float>(size) / 2.0f;
    const double outer = static_cast<double>(c) * static_cast<double>(c);
    const double innerRadius = static_cast<double>(c - static_cast<float>(thickness));
    const double inner = innerRadius * innerRadius;
    const auto squares =
        SquaredOffsets(size, [c](int i) { return static_cast<double>(static_cast<float>(i) + 0.5f - c); });
    // Along a row the squared distance falls towards the centre column and rises after it, so the
    // row's texels within the outer circle are one run and those inside the hole one run within
    // it: each row is filled as at most two runs, found from the row's ends, instead of testing
    // every texel (the same test decides each run's ends).
    const auto ring = [&](int x, double rowSquare) {
        const double d2 = squares[static_cast<std::size_t>(x)] + rowSquare;
        return d2 <= outer && (innerRadius <= 0.0 || d2 >= inner);
    };
    for (int y = 0; y < size; ++y) {
        const double rowSquare = squares[static_cast<std::size_t>(y)];
        const auto outside = [&](int x) { return squares[static_cast<std::size_t>(x)] + rowSquare > outer; };
        int first = 0;
        int last = size - 1;
        while (first <= last && outside(first)) ++first;
        while (last >= first && outside(last)) --last;
        if (first > last) continue;
        int leftEnd = first;
        while (leftEnd <= last && ring(leftEnd, rowSquare)) ++leftEnd;
        int rightStart = last;
        while (rightStart >= leftEnd && ring(rightStart, rowSquare)) --rightStart;
        Engine::Color32* const row = pixels + static_cast<std::ptrdiff_t>(y) * size;
        std::fill(row + first, row + leftEnd, color);
        std::fill(row + rightStart + 1, row + last + 1, color);
    }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 1.0f);
}

vx::ObjectRef<Engine::AudioClip> Tone(std::string name, float frequencyHz, float seconds) {
    return Engine::AudioClip::CreateTone(std::move(name), frequencyHz, seconds, 22050, 0.2f);
}

} // namespace Vexlings::Game::AssetsDatabase::PlaceholderArt
