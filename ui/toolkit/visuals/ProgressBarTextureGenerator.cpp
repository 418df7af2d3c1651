/*
 * Describes progress bar marks as line settings and leaves the drawing to the base generator.
 * Equal steps and single marks share one look and differ in the scale passed to Generate.
 */
#include "ui/toolkit/visuals/ProgressBarTextureGenerator.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// Zero without a rectangle; otherwise the fraction is cut off, so 120.9 becomes 120.
int WidthOf(const Engine::Image& image) {
    const auto rect = image.GetComponent<Engine::RectTransform>();
    return rect ? static_cast<int>(rect->rect().width) : 0;
}

int HeightOf(const Engine::Image& image) {
    const auto rect = image.GetComponent<Engine::RectTransform>();
    return rect ? static_cast<int>(rect->rect().height) : 0;
}

} // namespace

ProgressBarTextureGenerator::ProgressBarTextureGenerator(const Engine::Image& barFill, Engine::Color mainColor)
    : TextureGenerator(WidthOf(barFill), HeightOf(barFill)), _mainColor(mainColor) {}

// Half the height is enough because mirroring fills the other half: at height 20, rows 0 to 9 also
// land on rows 19 to 10. CustomAlpha keeps these colours from being replaced by the base class.
TextureGenerator::LineSettings ProgressBarTextureGenerator::Mark(float value, bool single) const {
    return LineSettings{1,
                        Height / 2,
                        value,
                        Engine::Color(_mainColor.r, _mainColor.g, _mainColor.b, 0.5f),
                        _mainColor,
                        DrawType::Mirrored | DrawType::CustomAlpha | DrawType::NarrowEmboss,
                        single,
                        3};
}

// One unit per step: 5 steps on 200 pixels give marks at offsets 40, 80, 120 and 160.
vx::ObjectRef<Engine::Sprite> ProgressBarTextureGenerator::GenerateSteps(int stepCount) {
    return Generate({Mark(1.0f, false)}, static_cast<float>(stepCount));
}

vx::ObjectRef<Engine::Sprite> ProgressBarTextureGenerator::GenerateLines(const std::vector<float>& values) {
    std::vector<LineSettings> lines;
    lines.reserve(values.size());
    for (float value : values) lines.push_back(Mark(value, true));
    return Generate(std::move(lines), 1.0f);
}

} // namespace Vexlings::Game::Battlefield::GUI
