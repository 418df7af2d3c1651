#include "assets/PlaceholderArt.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::AssetsDatabase::PlaceholderArt {

vx::ObjectRef<Engine::Sprite> Solid(Engine::Color32 color, int size) {
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    texture->Fill(color);
    texture->filterMode = Engine::FilterMode::Point;
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 100.0f);
}

vx::ObjectRef<Engine::Sprite> RoundedPanel(Engine::Color32 fill, Engine::Color32 outline, int radius) {
    int size = radius * 2 + 2;
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    texture->Fill(Engine::Color32(0, 0, 0, 0));
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest corner's centre, for texels in the corner squares.
            float cx = std::clamp(static_cast<float>(x) + 0.5f, r, static_cast<float>(size) - r);
            float cy = std::clamp(static_cast<float>(y) + 0.5f, r, static_cast<float>(size) - r);
            float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (d > r) continue;
            texture->SetPixel32(x, y, d > r - 2.0f ? outline : fill);
        }
    Engine::SpriteBorder border{r, r, r, r};
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 100.0f, border);
}

vx::ObjectRef<Engine::Sprite> Ring(Engine::Color32 color, int size, int thickness) {
    auto texture = vx::MakeObject<Engine::Texture2D>(size, size);
    texture->Fill(Engine::Color32(0, 0, 0, 0));
    float c = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            if (d <= c && d >= c - static_cast<float>(thickness)) texture->SetPixel32(x, y, color);
        }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 1.0f);
}

vx::ObjectRef<Engine::AudioClip> Tone(std::string name, float frequencyHz, float seconds) {
    return Engine::AudioClip::CreateTone(std::move(name), frequencyHz, seconds, 22050, 0.2f);
}

} // namespace Vexlings::Game::AssetsDatabase::PlaceholderArt
