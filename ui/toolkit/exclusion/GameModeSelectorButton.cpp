/*
 * Derives the button's whole look from two flags, selected and interactable, in Refresh. The
 * base's SetSelected reaches it through Show and Hide, after the selection flag has changed, and
 * SetInteractable calls it directly.
 */
#include "ui/toolkit/exclusion/GameModeSelectorButton.h"

#include "assets/ResourceManager.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

void GameModeSelectorButton::ReleaseReferences() {
    MutuallyExclusive::ReleaseReferences();
    _clicked.Clear();
    _runningAnimation = {};
}

void GameModeSelectorButton::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    Refresh();
}

void GameModeSelectorButton::OnPointerClick(Engine::PointerEventData&) {
    if (!_interactable) return;
    // Listeners run before the selection changes, so they still see the former state. A click on
    // the already selected button raises the event too, although SetSelected then returns early.
    Utils::ExtensionMethods::SafeInvoke(_clicked, _mode);
    SetSelected(true);
}

void GameModeSelectorButton::Refresh() {
    if (IsDestroyed()) return;
    const bool selected = Selected();
    if (_icon.alive())
        _icon->SetMaterial(selected ? vx::ObjectRef<Engine::UiMaterial>()
                                    : AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial);
    // Disabled wins over selected: a selected but disabled button gets the disabled background and
    // a fixed scale of 1.05, with no pulse.
    const auto& background = !_interactable ? _disabledBackground : selected ? _selectedBackground : _deselectedBackground;
    if (_background.alive()) _background->SetSprite(background);
    const bool pulse = _interactable && selected;
    // A stopped pulse ends its current swing first, so the resting scale is written after it.
    if (!pulse) SetPulse(false);
    const float scale = !_interactable && selected ? 1.05f : 1.0f;
    if (auto* object = gameObjectPtr()) object->transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
    if (pulse) SetPulse(true);
}

void GameModeSelectorButton::SetPulse(bool on) {
    if (on) {
        // Refresh can run again while the button stays selected; a running pulse is kept, not
        // stacked.
        if (_runningAnimation.alive()) return;
        _runningAnimation = GuiExtensions::Pulse(this, 1.0f, 1.05f, 0.0f, true);
        if (_runningAnimation.alive()) _runningAnimation->SetEase(Engine::Ease::InOutSine);
    } else if (_runningAnimation.has_value()) {
        GuiExtensions::Stop(_runningAnimation, true);
        _runningAnimation = {};
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::GameModeSelectorButton);
