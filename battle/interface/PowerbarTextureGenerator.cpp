/*
 * Describes a special-move bar's marks as line settings and paints the area beyond the activation
 * power. Generate hands the tick kinds to the base class, while the overrides add the activation
 * mark, the player's colour and the extra drawing. Columns come from the share of the bar's
 * MaxPower, scaled to Width. The move is held by plain pointer, so it must outlive the generator.
 */
#include "battle/interface/PowerbarTextureGenerator.h"

#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BasePowerBar.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/StepsIncrementPowerBar.h"
#include "battle/entities/behaviours/VariableIntensityPowerBar.h"
#include "battle/interface/Powerbar.h"
#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Colors = Utils::ExtensionMethods;

constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

const Engine::Color PowerbarTextureGenerator::DefaultLineColor(0.25f, 0.25f, 0.25f, 1.0f);

PowerbarTextureGenerator::PowerbarTextureGenerator(int width, int height, const Core::BaseSpecialMove* specialMove)
    : TextureGenerator(width, height), _specialMove(specialMove) {
    if (specialMove == nullptr) throw vx::ArgumentNullException("specialMove");
}

Engine::Color PowerbarTextureGenerator::MainColor() {
    // The colour is looked up once and kept, so a later change of owner or player colour does not
    // reach this generator.
    if (!_mainColor) {
        const auto owner = _specialMove->Owner();
        _mainColor = Powerbar::PlayerColor(owner.alive() ? owner.get() : nullptr);
    }
    return *_mainColor;
}

vx::ObjectRef<Engine::Sprite> PowerbarTextureGenerator::Generate() {
    const Engine::Color faded(DefaultLineColor.r, DefaultLineColor.g, DefaultLineColor.b, 0.6f);
    std::vector<LineSettings> kinds = {
        {0, 5, 100.0f, DefaultLineColor, faded, DrawType::Double, false, std::nullopt},
        {1, 9, 500.0f, DefaultLineColor, faded, DrawType::Double, false, std::nullopt},
        {2, 15, 1000.0f, DefaultLineColor, faded, DrawType::Double, false, std::nullopt},
    };
    return TextureGenerator::Generate(std::move(kinds), _specialMove->PowerBar().MaxPower());
}

std::vector<TextureGenerator::LineSettings> PowerbarTextureGenerator::GetLineTypesToDraw(std::vector<LineSettings> lines) {
    std::vector<LineSettings> kinds = TextureGenerator::GetLineTypesToDraw(std::move(lines));
    const Core::BasePowerBar& bar = _specialMove->PowerBar();
    // A move that needs the whole bar gets no mark, as it would fall on the bar's very end.
    if (bar.MaxPower() > bar.PowerRequiredToActivate()) {
        const Engine::Color c = Colors::SetBrightness(MainColor(), 0.5f);
        const Engine::Color faded(c.r, c.g, c.b, 0.5f);
        kinds.push_back(LineSettings{3, Height / 2 + 1, bar.PowerRequiredToActivate(), c, faded,
                                     DrawType::Mirrored | DrawType::WideEmboss, true, std::nullopt});
    }
    return kinds;
}

int PowerbarTextureGenerator::GetHorizontalPixel(float power) const {
    // With 400 columns and a MaxPower of 1200, a power of 300 gives column 100. Full power gives
    // Width itself, one past the last column.
    return static_cast<int>(std::floor(power / _specialMove->PowerBar().MaxPower() * static_cast<float>(Width)));
}

void PowerbarTextureGenerator::PerformAdditionalDrawings() {
    const Core::BasePowerBar& bar = _specialMove->PowerBar();
    // The bar's runtime type picks the drawing; a bar of neither type gets only its lines.
    if (dynamic_cast<const Core::VariableIntensityPowerBar*>(&bar))
        DrawGradient(GetHorizontalPixel(bar.PowerRequiredToActivate()));
    else if (const auto* steps = dynamic_cast<const Core::StepsIncrementPowerBar*>(&bar))
        DrawSteppedGradient(steps->PowerPerAction);
}

void PowerbarTextureGenerator::DrawSteppedGradient(float powerPerAction) {
    const Core::BasePowerBar& bar = _specialMove->PowerBar();
    const int startX = GetHorizontalPixel(bar.PowerRequiredToActivate());
    const Engine::Color base = Colors::EnsureBrightnessRange(Colors::EnsureSaturationRange(MainColor(), 0.0f, 0.1f), 0.85f, 1.0f);
    const Engine::Color s(base.r, base.g, base.b, 0.025f);
    Engine::Color t = Colors::AddSaturation(s, 0.2f);
    t.a = 0.2f;
    // A MaxPower of 1000 at 250 per action gives 4 steps, and a Width of 402 then gives blocks of
    // 100 columns. Without a positive powerPerAction both counts are 0.
    const float steps = powerPerAction > 0.0f ? bar.MaxPower() / powerPerAction : 0.0f;
    const int d = static_cast<int>(std::floor(steps));
    const int p = steps > 0.0f ? static_cast<int>(std::floor(static_cast<float>(Width) / steps)) : 0;
    LineSettings mark{-1, Height, 0.0f, s, s, DrawType::Normal, false, std::nullopt};
    Engine::Color current = s;
    int g = 0;
    if (startX >= Width) return;
    // Blocks are counted from the activation column, not from the start of the bar.
    for (int k = 0; k <= Width - startX - 1; ++k) {
        // e is the column's offset from the block's middle and f its distance from the edge. For p
        // = 100, e runs from -50 to 49 and f is 0 at the block's first column and 50 at its
        // middle. For p = 0, the first column clears the mark and no later column changes it.
        const int e = (p == 0 ? k : k % p) - p / 2;
        const int f = p / 2 - std::abs(e);
        // The clear gap between blocks: k = 99, 100 and 101 when p is 100. The tint picked here
        // stays in current until the next gap.
        if (f == 0 || f == 1) {
            mark.MainColor = mark.FadedColor = kClear;
            current = Engine::Color::Lerp(s, t, d > 0 ? static_cast<float>(g) / static_cast<float>(d) : 0.0f);
            ++g;
        } else if (f == 2) {
            Engine::Color edge = current;
            // The bevel: the edge nearer the activation mark is darkened, the far edge made more
            // opaque.
            if (e < 0) edge = Colors::AddBrightness(current, -0.3f);
            else edge.a = current.a * 1.8f;
            mark.MainColor = mark.FadedColor = edge;
        } else if (f == 3) {
            // Columns deeper inside match no branch and reuse this setting, which fills the block.
            mark.MainColor = mark.FadedColor = current;
        }
        DrawLine(startX + k, mark);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
