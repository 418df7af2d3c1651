/*
 * Shows and hides an object through two animation clips. _isVisible holds the wanted state and
 * changes before the clip plays; the object itself is switched off only when an animation event
 * named DisableGameObject arrives.
 */
#include "ui/toolkit/controls/AnimatedActivationControl.h"

#include "utils/extensions/PlaybackExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Menu {

AnimatedActivationControl::AnimatedActivationControl() = default;
AnimatedActivationControl::~AnimatedActivationControl() = default;

void AnimatedActivationControl::PlayClip(bool show) {
    Utils::ExtensionMethods::PlaySafely(_animation.get(), show ? _showAnimationName : _hideAnimationName);
}

// Unlike Show, this does not activate the object.
void AnimatedActivationControl::SetIsVisible(bool value) {
    if (value == _isVisible) return;
    _isVisible = value;
    PlayClip(value);
}

void AnimatedActivationControl::Show() {
    // Activated while _isVisible is still false on a hidden control, so OnEnable leaves the clip
    // to this method.
    if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
    if (_isVisible) return;
    _isVisible = true;
    PlayClip(true);
}

void AnimatedActivationControl::Hide() {
    if (!_isVisible) return;
    _isVisible = false;
    PlayClip(false);
}

void AnimatedActivationControl::DisableGameObject() {
    // If Show was called in the meantime, a late event from the hide clip must not switch the
    // object off.
    if (_isVisible || !gameObjectPtr()) return;
    gameObjectPtr()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    gameObjectPtr()->SetActive(false);
}

void AnimatedActivationControl::OnEnable() {
    // The show clip brings the scale back up.
    if (gameObjectPtr()) gameObjectPtr()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    // An object enabled again while visible needs the clip, as its scale was just set to zero.
    if (_isVisible) PlayClip(true);
}

void AnimatedActivationControl::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "DisableGameObject") DisableGameObject();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AnimatedActivationControl);
