/*
 * Runs the press state of a filter button. Clicks, Reset and derived classes all go through
 * SetIsPressed, which changes the look, lets the derived class apply its filter and then tells the
 * listeners.
 */
#include "menus/mainmenu/news/NewsFilterBase.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Menu {

void NewsFilterBase::Awake() { InitializeOnAwake(); }

void NewsFilterBase::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _toggle.Clear();
}

void NewsFilterBase::OnPointerClick(Engine::PointerEventData&) { SetIsPressed(!_isPressed); }

void NewsFilterBase::ShowState() {
    if (!_background.alive()) return;
    const auto& sprite = _isPressed ? _pressedSprite : _unpressedSprite;
    if (sprite.alive()) _background->SetSprite(sprite);
    Battlefield::GUI::GuiExtensions::ChangeAlphaOvertime(_background.get(), _isPressed ? 1.0f : kUnpressedAlpha, kFadeTime);
}

void NewsFilterBase::SetIsPressed(bool value) {
    if (value == _isPressed) return;
    // Stored first because ShowState and the derived ApplyFilter read it. Listeners are called
    // last, so they find the filter already applied.
    _isPressed = value;
    ShowState();
    ApplyFilter();
    _toggle.Invoke();
}

} // namespace Vexlings::Game::Menu
