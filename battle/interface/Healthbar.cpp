#include "battle/interface/Healthbar.h"

#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "models/staticdata/Weapon.h"

#include "engine/core/ReferenceMap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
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

void Healthbar::NotifyWeaponFired() {
    if (!GrayedCircle.alive()) return;
    Engine::Tweens::FillTo(*GrayedCircle, 1.0f, 0.5f)->SetEase(Engine::Ease::InOutSine).SetUnscaled(true);
}

void Healthbar::UpdateWeaponIndicator() {
    if (!GrayedCircle.alive() || !BarAnimal.alive() || BarAnimal->IsDead() || !BarAnimal->Shooter.alive()) return;
    const float turns = static_cast<float>(BarAnimal->Shooter->TurnsNeededToReload);
    const float reload = static_cast<float>((BarAnimal->Weapon ? BarAnimal->Weapon->ReloadTime : 0) + 1);
    Engine::Tweens::FillTo(*GrayedCircle, turns / reload, 0.75f)->SetDelay(0.75f).SetEase(Engine::Ease::InOutSine).SetUnscaled(true);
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
    drop.Remap(GrayedCircle);
}

} // namespace Vexlings::Game::Battlefield::GUI
