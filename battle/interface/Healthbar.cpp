#include "battle/interface/Healthbar.h"

#include "battle/entities/fighters/Animal.h"

#include "engine/core/ReferenceMap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

void Healthbar::SetCustomColor(std::optional<Engine::Color> color) {
    _customColor = color;
    Redraw();
}

void Healthbar::Refresh(float /*amount*/) { Redraw(); }

void Healthbar::UpdateFace() {
    if (!Face.alive() || !BarAnimal.alive()) return;
    if (const auto head = BarAnimal->HeadSprite(); head.alive()) Face->SetSprite(head->sprite());
}

void Healthbar::Redraw() {
    if (!Fill.alive()) return;
    Fill->SetFillAmount(BarAnimal.alive() ? BarAnimal->CurrentHealthPercentage() : 0.0f);
    Fill->SetColor(_customColor.value_or(NormalColor));
}

void Healthbar::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(BarAnimal);
    drop.Remap(Face);
    drop.Remap(Fill);
}

} // namespace Vexlings::Game::Battlefield::GUI
