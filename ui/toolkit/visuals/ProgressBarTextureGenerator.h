#pragma once
// Step marks for the interface's progress bars: embossed marks dividing a bar into equal steps, or
// single marks at given fill values, drawn for the bar's fill image.

#include "ui/toolkit/visuals/TextureGenerator.h"

#include <vector>

namespace Engine {
class Image;
}

namespace Vexlings::Game::Battlefield::GUI {

class ProgressBarTextureGenerator final : public TextureGenerator {
public:
    // Sized to the image's rectangle, in whole pixels.
    ProgressBarTextureGenerator(const Engine::Image& barFill, Engine::Color mainColor);
    ProgressBarTextureGenerator(int width, int height, Engine::Color mainColor)
        : TextureGenerator(width, height), _mainColor(mainColor) {}

    // stepCount - 1 marks dividing the bar into equal steps.
    vx::ObjectRef<Engine::Sprite> GenerateSteps(int stepCount);
    // One mark at each fraction of the width.
    vx::ObjectRef<Engine::Sprite> GenerateLines(const std::vector<float>& values);

protected:
    Engine::Color MainColor() override { return _mainColor; }

private:
    LineSettings Mark(float value, bool single) const;
    Engine::Color _mainColor;
};

} // namespace Vexlings::Game::Battlefield::GUI
