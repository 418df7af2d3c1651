#pragma once
// The marks over a side's special-move bar, drawn by code: ticks every 100, 500 and 1000 units of
// power, an embossed mark at the power the move needs, and beyond it a faint wash (thickening
// towards the end) or, for a move that buys whole actions, one bevelled block per action.

#include "ui/toolkit/visuals/TextureGenerator.h"

namespace Vexlings::Game::Battlefield::Core {
class BaseSpecialMove;
}

namespace Vexlings::Game::Battlefield::GUI {

class PowerbarTextureGenerator final : public TextureGenerator {
public:
    // The colour of the ticks before the player's colour is put in.
    static const Engine::Color DefaultLineColor;

    // ArgumentNullException "specialMove" for none.
    PowerbarTextureGenerator(int width, int height, const Core::BaseSpecialMove* specialMove);

    // The marks over a bar of the move's most power.
    vx::ObjectRef<Engine::Sprite> Generate();
    // The column, counted from the right, of that much power.
    int GetHorizontalPixel(float power) const;
    // The blocks, one per action, beyond the power the move needs.
    void DrawSteppedGradient(float powerPerAction);

protected:
    // The secondary colour of the move's player.
    Engine::Color MainColor() override;
    std::vector<LineSettings> GetLineTypesToDraw(std::vector<LineSettings> lines) override;
    void PerformAdditionalDrawings() override;

private:
    const Core::BaseSpecialMove* _specialMove;
    std::optional<Engine::Color> _mainColor;
};

} // namespace Vexlings::Game::Battlefield::GUI
