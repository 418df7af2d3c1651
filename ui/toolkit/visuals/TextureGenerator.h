#pragma once
// Marks on bars drawn by code, pixel by pixel, into a texture the size of the bar image: ticks every
// so many units, single marks at given values, embossed or mirrored, and washes composited under
// what is drawn. A generator draws one texture once; its image lives only while it generates.

#include "engine/core/math/Color.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield::GUI {

class TextureGenerator {
public:
    enum class DrawType : std::uint8_t {
        Normal = 0,
        // Every pixel also at row Height - 1 - row: the mark grows from both edges.
        Mirrored = 1,
        // A light line two pixels before each mark, a copy one before, a dark line one after.
        WideEmboss = 2,
        // Composited under what is already drawn.
        InverseAlphaBlended = 4,
        // Each column also drawn in the column to its right.
        Double = 8,
        // The kind keeps its own colours instead of taking them from the generator's colour.
        CustomAlpha = 16,
        // Each mark becomes a dark pair (x - 1, x) and a light pair (x + 1, x + 2).
        NarrowEmboss = 32,
    };

    // One kind of mark.
    struct LineSettings {
        int Priority = 0;
        // Rows covered from row 0 up.
        int Height = 0;
        // The interval between marks, or a single mark's position, in the bar's units.
        float Value = 0.0f;
        Engine::Color MainColor;
        Engine::Color FadedColor;
        DrawType Type = DrawType::Normal;
        bool SingleLine = false;
        // Rows 0 to this use MainColor and the rows above FadedColor; unset, the colour fades
        // linearly from MainColor at row 0 towards FadedColor.
        std::optional<int> FadedColorHeight;
    };

    TextureGenerator(int width, int height) : Width(width), Height(height) {}
    virtual ~TextureGenerator() = default;

    const int Width;
    const int Height;

    // Draws the kinds over a bar of maxValue units and returns the sprite of the texture: centred
    // pivot, 100 pixels per unit.
    vx::ObjectRef<Engine::Sprite> Generate(std::vector<LineSettings> lines, float maxValue);

    // x counts from the right-hand edge; a column outside the texture is skipped.
    void DrawLine(int x, const LineSettings& line);
    void SetPixel(int column, int row, Engine::Color color, DrawType mode);
    Engine::Color GetPixel(int column, int row) const;
    // The colour composited under the pixel already there.
    Engine::Color InverseAlphaBlend(Engine::Color color, int column, int row) const;
    // A faint wash thickening towards the end of the bar from startingX on, under the marks.
    void DrawGradient(int startingX);

protected:
    // The colour the marks are derived from.
    virtual Engine::Color MainColor() = 0;
    // The kinds to draw, in list order; those without CustomAlpha take their colours from MainColor.
    virtual std::vector<LineSettings> GetLineTypesToDraw(std::vector<LineSettings> lines);
    virtual void PerformAdditionalDrawings() {}

private:
    std::vector<Engine::Color> _pixels;
};

constexpr TextureGenerator::DrawType operator|(TextureGenerator::DrawType a, TextureGenerator::DrawType b) noexcept {
    return static_cast<TextureGenerator::DrawType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(TextureGenerator::DrawType value, TextureGenerator::DrawType flag) noexcept {
    return (static_cast<std::uint8_t>(value) & static_cast<std::uint8_t>(flag)) != 0;
}

} // namespace Vexlings::Game::Battlefield::GUI
