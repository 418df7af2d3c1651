/*
 * Shows a change of health in two stages. Refresh sets one of two overlaid fills to the new share
 * and keeps the kind of change in _wasLastChangeHealing; at the match's TurnStarting,
 * StartUpdatingHealthbars picks the other fill, which FixedUpdate then moves until both agree.
 * SetIsUpdatingHealth brackets that chase and raises HealthUpdateEnded at its close, which for a
 * dead animal comes through ApplyDeathLook. The weapon view runs beside this, fed by the turns its
 * Shooter needs to reload.
 */
#include "battle/interface/Healthbar.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/core/Match.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/DamageVisualization.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/core/Opponent.h"
#include "models/staticdata/Weapon.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::Vector2;

using TemplateParts::Picture;

// Makes a full horizontal bar from a plain white sprite, so that the colour set on it later shows
// as it is. fromRight picks the end that stays filled as the amount falls.
vx::ObjectRef<Engine::Image> FilledBar(const char* name, Engine::SceneObject* parent, Vector2 size, bool fromRight) {
    auto image = Picture(name, parent, size, {0.0f, 0.0f});
    image->SetSprite(Art::Solid({255, 255, 255, 255}));
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(static_cast<int>(fromRight ? Engine::ImageDrawData::OriginHorizontal::Right : Engine::ImageDrawData::OriginHorizontal::Left));
    image->SetFillAmount(1.0f);
    return image;
}

} // namespace

// Both sides share one layout, mirrored through outwards: offsets multiplied by it point to the
// screen edge, those by -outwards to the middle. On the left the face stands at x = -128 and the
// health part at 36, on the right at 128 and -36.
vx::ObjectRef<Healthbar> Healthbar::Create(Engine::SceneObject* parent, Core::Animal& animal, Models::ScreenSide side, int index) {
    const bool left = side == Models::ScreenSide::LeftSide;
    // Outwards is towards the screen edge of the side.
    const float outwards = left ? -1.0f : 1.0f;
    auto rect = Engine::SceneObject::Create("Healthbar " + ToString(side) + " " + ToString(animal.Type), parent)
                    ->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({330.0f, 72.0f});
    rect->SetAnchorMin({left ? 0.0f : 1.0f, 1.0f});
    rect->SetAnchorMax({left ? 0.0f : 1.0f, 1.0f});
    // Bars stack downwards 84 apart: index 0 at y = -70, index 1 at -154, which leaves 12 between
    // frames 72 high.
    rect->SetAnchoredPosition({-outwards * 205.0f, -70.0f - 84.0f * static_cast<float>(index)});
    Engine::SceneObject& object = *rect->gameObjectPtr();
    auto bar = object.AddComponent<Healthbar>();
    bar->BarAnimal = vx::ObjectRef<Core::Animal>(&animal);
    bar->Container = Picture("HealthbarBackground", &object, {330.0f, 72.0f}, {0.0f, 0.0f});
    bar->Container->SetSprite(Art::RoundedPanel({40, 36, 32, 220}, {20, 16, 12, 255}, 14));
    // The frame takes the taps that switch the side's bars.
    bar->Container->SetRaycastTarget(true);
    auto health = Engine::SceneObject::Create("Health", &object)->AddComponent<Engine::RectTransform>();
    health->SetSizeDelta({230.0f, 30.0f});
    health->SetAnchoredPosition({-outwards * 36.0f, 0.0f});
    Picture("HealthTrack", health->gameObjectPtr(), {230.0f, 30.0f}, {0.0f, 0.0f})->SetColor({0.1f, 0.1f, 0.1f, 0.9f});
    // The background bar is made first so that it is drawn behind the bar.
    bar->BackgroundFill = FilledBar("HealthBackground", health->gameObjectPtr(), {230.0f, 30.0f}, !left);
    // Both fills start at the end next to the face, on either side, so the bar shrinks towards the
    // face.
    bar->Fill = FilledBar("CurrentHealth", health->gameObjectPtr(), {230.0f, 30.0f}, !left);
    bar->Face = Picture("Face", &object, {64.0f, 64.0f}, {outwards * 128.0f, 0.0f});
    bar->Face->SetPreserveAspect(true);
    bar->HealthPart = health;
    // The weapon view, folded away until the side's bars switch to it.
    bar->_weaponIndicatorX = -outwards * WeaponIndicatorX;
    bar->WeaponIndicator = Picture("WeaponIndicator", &object, {56.0f, 56.0f}, {0.0f, 0.0f});
    bar->WeaponIndicator->SetPreserveAspect(true);
    if (animal.Weapon)
        bar->WeaponIndicator->SetSprite(AssetsDatabase::ResourceManager::WeaponIcons().Get(animal.Weapon->Id(), bar.get(), false));
    bar->WeaponIndicator->gameObject()->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    bar->GrayedCircle = Picture("GrayedWeapon", bar->WeaponIndicator->gameObjectPtr(), {64.0f, 64.0f}, {0.0f, 0.0f});
    bar->GrayedCircle->SetSprite(Art::Ring({200, 200, 200, 230}, 64, 14));
    bar->GrayedCircle->SetType(Engine::Image::Type::Filled);
    bar->GrayedCircle->SetFillMethod(Engine::Image::FillMethod::Radial360);
    bar->GrayedCircle->SetFillAmount(0.0f);
    auto turns = Engine::SceneObject::Create("RemainingTurns", bar->WeaponIndicator->gameObjectPtr())->AddComponent<Engine::RectTransform>();
    turns->SetSizeDelta({40.0f, 32.0f});
    turns->SetAnchoredPosition({26.0f, -22.0f});
    bar->RemainingTurns = turns->gameObjectPtr()->AddComponent<Engine::Text>();
    bar->RemainingTurns->SetFontSize(24);
    bar->RemainingTurns->gameObject()->SetActive(false);
    // The number stands beside the bar, towards the middle of the screen.
    bar->Damage = DamageVisualization::Create(&object, {-outwards * 270.0f, 0.0f});
    // Needs BarAnimal, the fills and Damage, so it comes after them. _previousDamageStep is still
    // -1, so even step 0 counts as a change and the bar gets its first colour.
    bar->Refresh(0.0f);
    bar->UpdateFace();
    return bar;
}

void Healthbar::SetCustomColor(std::optional<Engine::Color> color) {
    _customColor = color;
    UpdateBarColor();
}

// The new share comes from the animal; the sign of amount only tells which fill jumps, and 0
// counts as damage. A hit from 1.0 to 0.7 puts Fill at 0.7 and leaves BackgroundFill at 1.0 as a
// trail; a later heal back to 1.0 puts BackgroundFill at 1.0 and leaves Fill at 0.7 to grow after
// it.
void Healthbar::Refresh(float amount) {
    // The background bar's shade tells healing from damage, so a change of kind recolours it.
    const bool healing = amount < 0.0f;
    const bool kindChanged = healing != _wasLastChangeHealing;
    _wasLastChangeHealing = healing;
    if (!BarAnimal.alive()) return;
    if (BarAnimal->IsDead()) {
        // Death is handled once: further calls leave before they touch fill, colour or face.
        if (_previousDamageStep == DeadDamageStep) return;
        if (Fill.alive()) Fill->SetFillAmount(0.0f);
        _previousDamageStep = DeadDamageStep;
        UpdateBarColor();
    } else {
        const vx::ObjectRef<Engine::Image>& shown = _wasLastChangeHealing ? BackgroundFill : Fill;
        if (shown.alive()) shown->SetFillAmount(BarAnimal->CurrentHealthPercentage());
        const int step = BarAnimal->Material.alive() ? BarAnimal->Material->CurrentDamageStep() : 0;
        if (step != _previousDamageStep || kindChanged) {
            _previousDamageStep = step;
            UpdateBarColor();
        }
    }
    UpdateFace();
}

void Healthbar::UpdateBarColor() {
    // _previousDamageStep is kept up to date under a custom colour too, so removing that colour
    // brings back the one of the current step.
    const Engine::Color color = _customColor.value_or(MatchUiManager::GetHealthbarColor(_previousDamageStep));
    if (Fill.alive()) Fill->SetColor(color);
    if (Damage.alive()) Damage->SetColor(color);
    if (BackgroundFill.alive()) {
        Engine::Color background = Utils::ExtensionMethods::AddBrightness(color, _wasLastChangeHealing ? 0.3f : -0.3f);
        background.a = 0.5f;
        BackgroundFill->SetColor(background);
    }
}

// Aims the fill that did not jump at the one that did. The target is read only here: a Refresh
// during the chase leaves _chasingTarget as it is until the next turn start.
void Healthbar::StartUpdatingHealthbars() {
    SetIsUpdatingHealth(true);
    _chasingBar = _wasLastChangeHealing ? Fill : BackgroundFill;
    const auto& other = _wasLastChangeHealing ? BackgroundFill : Fill;
    _chasingTarget = other.alive() ? other->fillAmount() : 0.0f;
    // This is a dead animal's last chase. Another turn start would set the updating flag again,
    // and ApplyDeathLook, which acts only once, would not clear it.
    if (BarAnimal.alive() && BarAnimal->IsDead()) SubscribeTurnStarting(false);
}

// The event is raised only on the change from true to false. For a living animal a turn start with
// no gap to close raises it too, at the next FixedUpdate.
void Healthbar::SetIsUpdatingHealth(bool value) {
    if (value == _isUpdatingHealth) return;
    _isUpdatingHealth = value;
    if (!value) Utils::ExtensionMethods::SafeInvoke(HealthUpdateEnded, this);
}

void Healthbar::Start() { SubscribeTurnStarting(true); }

void Healthbar::OnDestroy() { SubscribeTurnStarting(false); }

void Healthbar::SubscribeTurnStarting(bool subscribe) {
    // _subscribed keeps the handler from being added or removed twice, for example when the bar of
    // a dead animal is destroyed. Without a match nothing changes, not even the flag.
    if (subscribe == _subscribed || !Core::Match::IsCurrentlyInstanced()) return;
    _subscribed = subscribe;
    const auto handler = VX_BIND(this, &Healthbar::StartUpdatingHealthbars);
    if (subscribe) Core::Match::Singleton()->TurnStarting.Subscribe(handler);
    else Core::Match::Singleton()->TurnStarting.Unsubscribe(handler);
}

void Healthbar::FixedUpdate() {
    if (!BarAnimal.alive() || !_isUpdatingHealth) return;
    // The clamp works both ways, for a shrinking trail and a growing fill, and the last move is
    // just the remainder, so the target is not overshot: a gap of 0.04 closes in moves of 0.015,
    // 0.015 and 0.01. A chasing bar that no longer exists counts as arrived.
    const float step = _chasingBar.alive() ? std::clamp(_chasingTarget - _chasingBar->fillAmount(), -MaxChaseStep, MaxChaseStep) : 0.0f;
    if (step != 0.0f) {
        _chasingBar->SetFillAmount(_chasingBar->fillAmount() + step);
        // The death look waits for the step that empties the trail, so the loss is seen running
        // out first.
        if (BarAnimal->IsDead() && BackgroundFill.alive() && BackgroundFill->fillAmount() <= 0.0f) ApplyDeathLook();
        return;
    }
    _chasingBar = {};
    // For a dead animal the flag stays set here; the end of the fade in ApplyDeathLook clears it.
    if (!BarAnimal->IsDead()) SetIsUpdatingHealth(false);
}

void Healthbar::ApplyDeathLook() {
    if (_deathLookApplied) return;
    _deathLookApplied = true;
    if (Face.alive() && AssetsDatabase::ResourceManager::IsCurrentlyInstanced())
        Face->SetMaterial(AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial);
    if (GrayedCircle.alive()) GrayedCircle->SetFillAmount(1.0f);
    // Without a frame there is no fade to wait for, so the update ends at once; otherwise nothing
    // would clear the flag.
    if (!Container.alive()) {
        SetIsUpdatingHealth(false);
        return;
    }
    // The completion runs 1.5 seconds later, when the bar may be gone, so it holds a reference it
    // can test instead of the bare pointer.
    const vx::ObjectRef<Healthbar> self(this);
    Engine::Tweens::FadeTo(*Container, 0.35f, 1.5f)->OnComplete([self] {
        if (self.alive()) self->SetIsUpdatingHealth(false);
    });
}

void Healthbar::UpdateFace() {
    if (!Face.alive() || !BarAnimal.alive()) return;
    if (const auto head = BarAnimal->HeadSprite(); head.alive() && Face->sprite() != head->sprite()) Face->SetSprite(head->sprite());
}

// Works in either view, unlike UpdateWeaponIndicator, so the circle already fills while the weapon
// view is folded away.
void Healthbar::NotifyWeaponFired() {
    if (!GrayedCircle.alive()) return;
    Engine::Tweens::FillTo(*GrayedCircle, 1.0f, 0.5f)->SetEase(Engine::Ease::InOutSine).SetUnscaled(true);
}

void Healthbar::UpdateWeaponIndicator() {
    // Nothing is lost by leaving here in the health view: SetCurrentView calls this again when it
    // opens the weapon view.
    if (_currentView != ViewMode::Weapon) return;
    if (!GrayedCircle.alive() || !BarAnimal.alive() || BarAnimal->IsDead() || !BarAnimal->Shooter.alive()) return;
    const int turnsLeft = BarAnimal->Shooter->TurnsNeededToReload;
    // The one added turn makes a ReloadTime of 2 count as 3: with 3 turns left the circle is full,
    // with 1 a third of it is. It also keeps the divisor from being 0 for an animal without a
    // weapon.
    const float reload = static_cast<float>((BarAnimal->Weapon ? BarAnimal->Weapon->ReloadTime : 0) + 1);
    // The delay is longer than the half second NotifyWeaponFired takes, so a fill begun at the
    // same moment ends before this one starts. The number below changes without waiting.
    Engine::Tweens::FillTo(*GrayedCircle, static_cast<float>(turnsLeft) / reload, 0.75f)
        ->SetDelay(0.75f)
        .SetEase(Engine::Ease::InOutSine)
        .SetUnscaled(true);
    if (RemainingTurns.alive()) {
        RemainingTurns->SetText(std::to_string(turnsLeft));
        RemainingTurns->gameObject()->SetActive(turnsLeft > 0);
    }
}

void Healthbar::SetCurrentView(ViewMode view) {
    if (view == _currentView || IsDestroyed()) return;
    // Folding the view shown away.
    if (_currentView == ViewMode::Weapon) {
        if (WeaponIndicator.alive()) {
            Engine::Tweens::ScaleTo(*WeaponIndicator->gameObjectPtr(), {0.0f, 0.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::InQuad);
            // The indicator slides back to the middle of the frame while it shrinks; its height is
            // kept.
            if (auto rect = WeaponIndicator->GetComponent<Engine::RectTransform>())
                Engine::Tweens::AnchoredMoveTo(*rect, {0.0f, rect->anchoredPosition().y}, 0.5f)->SetEase(Engine::Ease::InQuad);
        }
    } else if (HealthPart.alive()) {
        // Only the width folds, so the health part closes like a shutter at its place.
        Engine::Tweens::ScaleTo(*HealthPart->gameObjectPtr(), {0.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::InQuad);
    }
    // Has to be set before UpdateWeaponIndicator is called below, which does nothing unless the
    // weapon view is current.
    _currentView = view;
    if (view == ViewMode::Weapon) {
        // The materials are changed at the first opening only; later openings skip the search
        // through the children.
        if (!_weaponViewShown && GrayedCircle.alive()) {
            // The circle keeps its own grey; the rest of the indicator looks greyed out.
            _weaponViewShown = true;
            if (AssetsDatabase::ResourceManager::IsCurrentlyInstanced())
                for (const auto& image : GrayedCircle->gameObject()->GetComponentsInChildren<Engine::Image>(true))
                    if (image != GrayedCircle) image->SetMaterial(AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial);
        }
        if (WeaponIndicator.alive()) {
            Engine::Tweens::ScaleTo(*WeaponIndicator->gameObjectPtr(), {1.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::InOutQuad);
            if (auto rect = WeaponIndicator->GetComponent<Engine::RectTransform>())
                Engine::Tweens::AnchoredMoveTo(*rect, {_weaponIndicatorX, rect->anchoredPosition().y}, 0.5f)->SetEase(Engine::Ease::OutQuad);
        }
        UpdateWeaponIndicator();
    } else if (HealthPart.alive()) {
        Engine::Tweens::ScaleTo(*HealthPart->gameObjectPtr(), {1.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::OutQuad);
    }
}

void Healthbar::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    if (!BarAnimal.alive() || !BarAnimal->OwnerSide.alive()) return;
    // The bar does not switch itself: it asks its side's manager, with the view opposite to its
    // own, so that the side's bars change together. A side whose Ui is not a PlayerUiManager
    // ignores the tap.
    if (auto* side = dynamic_cast<PlayerUiManager*>(BarAnimal->OwnerSide->Ui.get()))
        side->SetHealthbarView(_currentView == ViewMode::Healthbar ? ViewMode::Weapon : ViewMode::Healthbar, true);
}

void Healthbar::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(BarAnimal);
    drop.Remap(Face);
    drop.Remap(Fill);
    drop.Remap(BackgroundFill);
    drop.Remap(Container);
    drop.Remap(GrayedCircle);
    drop.Remap(HealthPart);
    drop.Remap(WeaponIndicator);
    drop.Remap(RemainingTurns);
    drop.Remap(Damage);
    // This refers to Fill or BackgroundFill a second time, so it has to be dropped along with
    // them.
    drop.Remap(_chasingBar);
}

} // namespace Vexlings::Game::Battlefield::GUI
