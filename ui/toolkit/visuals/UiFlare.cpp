/*
 * Starts the linked animation on enabling and recolours the linked images, passing over links that
 * are not alive.
 */
#include "ui/toolkit/visuals/UiFlare.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

void UiFlare::OnEnable() {
    if (_animation.alive()) _animation->Play();
}

void UiFlare::SetColor(Engine::Color mainColor, std::optional<Engine::Color> flaresColor) {
    if (_background.alive()) _background->SetColor(mainColor);
    if (!flaresColor) return;
    // Only the hue is shared: a flare at alpha 0.3 keeps 0.3. Without a flares colour, this loop
    // is never reached.
    for (const auto& flare : _flares)
        if (flare.alive()) flare->SetColor(GuiExtensions::SetAlpha(*flaresColor, flare->color().a));
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::UiFlare);
