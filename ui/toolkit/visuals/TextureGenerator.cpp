/*
 * Draws vertical marks into a pixel buffer and turns the buffer into a sprite. Generate allocates
 * the buffer, settles the colours, draws the base marks and any embossing of each kind in turn,
 * lets a subclass add its own drawing, and then uploads and frees the buffer. Drawing passes from
 * DrawLine to SetPixel, where mirroring and blending happen. Later pixels replace earlier ones
 * unless their type blends them underneath.
 */
#include "ui/toolkit/visuals/TextureGenerator.h"

#include "utils/graphics/ColorExtensions.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Colors = Utils::ExtensionMethods;

constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Brightness rises by 0.4 but ends no lower than 0.9: 0.3 gives 0.9, and 0.7 gives 1. Less
// saturation then brings the shade closer to white.
Engine::Color Light(Engine::Color color) {
    float h = 0, s = 0, b = 0;
    Engine::Color::RGBToHSV(color, h, s, b);
    return Colors::AddSaturation(Colors::SetBrightness(color, std::max(0.9f, std::clamp(b + 0.4f, 0.0f, 1.0f))), -0.3f);
}

// The counterpart of Light: brightness drops by 0.4 and ends no higher than 0.1, so 0.45 gives
// 0.05 and 0.8 gives 0.1.
Engine::Color Dark(Engine::Color color) {
    float h = 0, s = 0, b = 0;
    Engine::Color::RGBToHSV(color, h, s, b);
    return Colors::AddSaturation(Colors::SetBrightness(color, std::min(0.1f, std::clamp(b - 0.4f, 0.0f, 1.0f))), -0.3f);
}

TextureGenerator::DrawType Without(TextureGenerator::DrawType value, TextureGenerator::DrawType flag) {
    return static_cast<TextureGenerator::DrawType>(static_cast<std::uint8_t>(value) & ~static_cast<std::uint8_t>(flag));
}

} // namespace

vx::ObjectRef<Engine::Sprite> TextureGenerator::Generate(std::vector<LineSettings> lines, float maxValue) {
    _pixels.assign(static_cast<std::size_t>(std::max(Width, 0) * std::max(Height, 0)), kClear);
    for (const LineSettings& line : GetLineTypesToDraw(std::move(lines))) {
        // For a value of 25 on a bar of 100 units and 200 pixels, q is 4 and the spacing 50, so n
        // is 3 and marks fall at 50, 100 and 150. The subtraction leaves out the mark at the bar's
        // end. A single line draws just the first offset, which is the value's own position.
        const float q = maxValue / line.Value;
        const float spacing = static_cast<float>(Width) / q;
        const int n = line.SingleLine ? 1 : static_cast<int>(std::floor(q)) - 1;
        for (int j = 1; j <= n; ++j) DrawLine(static_cast<int>(spacing * static_cast<float>(j)), line);
        if (n < 1 || !(HasFlag(line.Type, DrawType::WideEmboss) || HasFlag(line.Type, DrawType::NarrowEmboss))) continue;
        LineSettings light = line, dark = line;
        light.MainColor = Light(line.MainColor);
        light.FadedColor = Light(line.FadedColor);
        dark.MainColor = Dark(line.MainColor);
        dark.FadedColor = Dark(line.FadedColor);
        // Embossing is a second pass over the same offsets, after the kind's base marks, so that
        // its shades can cover them. The wide form wins when both flags are set.
        for (int j = 1; j <= n; ++j) {
            const float x = spacing * static_cast<float>(j);
            if (HasFlag(line.Type, DrawType::WideEmboss)) {
                DrawLine(static_cast<int>(x - 2.0f), light);
                DrawLine(static_cast<int>(x - 1.0f), line);
                DrawLine(static_cast<int>(x + 1.0f), dark);
            } else {
                DrawLine(static_cast<int>(x + 2.0f), light);
                DrawLine(static_cast<int>(x + 1.0f), light);
                DrawLine(static_cast<int>(x), dark);
                DrawLine(static_cast<int>(x - 1.0f), dark);
            }
        }
    }
    PerformAdditionalDrawings();
    // A bar without area still yields a texture of at least one pixel each way; its buffer is
    // empty, so the upload is skipped.
    auto texture = vx::MakeObject<Engine::Texture2D>(std::max(Width, 1), std::max(Height, 1));
    if (!_pixels.empty()) texture->SetPixels(_pixels);
    texture->Apply();
    // From here the buffer is empty, so drawing must be finished by the end of
    // PerformAdditionalDrawings; GetPixel returns clear afterwards.
    _pixels.clear();
    _pixels.shrink_to_fit();
    return Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                  Engine::Vector2(0.5f, 0.5f), 100.0f);
}

std::vector<TextureGenerator::LineSettings> TextureGenerator::GetLineTypesToDraw(std::vector<LineSettings> lines) {
    const Engine::Color main = MainColor();
    for (LineSettings& line : lines) {
        if (HasFlag(line.Type, DrawType::CustomAlpha)) continue;
        // Priority 0 gets the fainter pair of alphas, so these marks recede behind the other
        // kinds.
        const bool finest = line.Priority == 0;
        line.MainColor = Engine::Color(main.r, main.g, main.b, finest ? 0.35f : 0.5f);
        line.FadedColor = Engine::Color(main.r, main.g, main.b, finest ? 0.1f : 0.15f);
    }
    return lines;
}

void TextureGenerator::DrawLine(int x, const LineSettings& line) {
    // Offset 0 is the last column: at width 200, offset 50 lands on column 149.
    const int column = Width - 1 - x;
    if (column < 0 || column > Width - 1) return;
    const int rows = std::min(line.Height, Height);
    for (int r = 0; r < rows; ++r) {
        Engine::Color color;
        // The gradient stops just short of FadedColor: with 10 rows, the top one is blended at
        // 0.9.
        if (line.FadedColorHeight) color = r <= *line.FadedColorHeight ? line.MainColor : line.FadedColor;
        else color = Engine::Color::Lerp(line.MainColor, line.FadedColor, static_cast<float>(r) / static_cast<float>(rows));
        SetPixel(column, r, color, line.Type);
        if (HasFlag(line.Type, DrawType::Double) && column + 1 < Width) SetPixel(column + 1, r, color, line.Type);
    }
}

void TextureGenerator::SetPixel(int column, int row, Engine::Color color, DrawType mode) {
    if (column < 0 || column >= Width || row < 0 || row >= Height) return;
    // The flag is removed before the call, or the two rows would call each other without end.
    // Mirroring comes before blending so that each row blends the original colour with its own
    // existing pixel. At height 20, row 2 pairs with row 17.
    if (HasFlag(mode, DrawType::Mirrored)) SetPixel(column, Height - 1 - row, color, Without(mode, DrawType::Mirrored));
    if (HasFlag(mode, DrawType::InverseAlphaBlended)) color = InverseAlphaBlend(color, column, row);
    _pixels[static_cast<std::size_t>(column + row * Width)] = color;
}

Engine::Color TextureGenerator::GetPixel(int column, int row) const {
    if (column < 0 || column >= Width || row < 0 || row >= Height || _pixels.empty()) return kClear;
    return _pixels[static_cast<std::size_t>(column + row * Width)];
}

Engine::Color TextureGenerator::InverseAlphaBlend(Engine::Color color, int column, int row) const {
    const Engine::Color existing = GetPixel(column, row);
    if (existing == kClear) return color;
    // The new colour fills just the transparency left: alpha 0.4 under an existing 0.5 weighs 0.2
    // and gives 0.7, while an opaque pixel stays as it is.
    const float w = color.a * (1.0f - existing.a);
    return {existing.r + color.r * w, existing.g + color.g * w, existing.b + color.b * w, existing.a + w};
}

void TextureGenerator::DrawGradient(int startingX) {
    const Engine::Color s = Colors::EnsureBrightnessRange(Colors::EnsureSaturationRange(MainColor(), 0.0f, 0.1f), 0.85f, 1.0f);
    const Engine::Color start(s.r, s.g, s.b, 0.025f);
    Engine::Color end = Colors::AddSaturation(start, 0.2f);
    end.a = 0.2f;
    if (startingX >= Width) return;
    // The first two columns keep the start colour, and the blend begins at the third. With width
    // 100 and a start of 60, k runs to 39 and the last blend is 38/40, or 0.95.
    for (int k = 0; k <= Width - startingX - 1; ++k) {
        const Engine::Color current =
            k < 2 ? start : Engine::Color::Lerp(start, end, static_cast<float>(k - 1) / static_cast<float>(Width - startingX));
        DrawLine(startingX + k, LineSettings{-1, Height, 0.0f, current, current, DrawType::InverseAlphaBlended, false, std::nullopt});
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
