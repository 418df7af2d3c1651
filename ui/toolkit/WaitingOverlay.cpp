/*
 * Drives a turning indicator through the callbacks of a loading. OnStart shows it, Update turns it
 * on each call, and OnSuccess or OnFailure takes it away. Animated changes both ends: the object
 * grows from nothing at the start and is destroyed after shrinking on success, while a plain
 * overlay is only hidden and can serve the next loading.
 */
#include "ui/toolkit/WaitingOverlay.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/callbacks/ObjectHandler.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Vexlings::Game::Battlefield::GUI {

std::shared_ptr<WaitingOverlay> WaitingOverlay::AsHandler() { return ObjectHandler(this); }

void WaitingOverlay::Awake() {
    _rotationDelta = {0.0f, 0.0f, -RotationSpeed};
    // Gives the punch in OnStart a scale of zero to grow from.
    if (Animated) transform().SetLocalScale(Engine::Vector3::zero());
}

void WaitingOverlay::Update() {
    Engine::Vector3 angles = transform().localEulerAngles();
    // Adds a fixed step per call without regard to elapsed time: at a speed of 2, a full turn
    // takes 180 frames.
    transform().SetLocalEulerAngles({angles.x, angles.y, angles.z + _rotationDelta.z});
}

namespace {

// The punch: overshoots and settles over `time` seconds.
vx::ObjectRef<Engine::Tween> ScalePunch(Engine::SceneObject& object, float to, float time) {
    // The tween may outlive the object, so both of its functions test this reference: the getter
    // then returns zero and the setter does nothing.
    vx::ObjectRef<Engine::SceneObject> alive(&object);
    auto tween = Engine::Tweens::To<Engine::Vector3>(
        [alive] { return alive.alive() ? alive->transform().localScale() : Engine::Vector3::zero(); },
        [alive](Engine::Vector3 v) {
            if (alive.alive()) alive->transform().SetLocalScale(v);
        },
        Engine::Vector3(to, to, to), time, alive);
    tween->SetEase(Engine::Ease::OutElastic);
    return tween;
}

} // namespace

void WaitingOverlay::OnStart() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    // Computed again here so that a RotationSpeed changed since Awake takes effect.
    _rotationDelta = {0.0f, 0.0f, -RotationSpeed};
    gameObjectPtr()->SetActive(true);
    if (Animated) ScalePunch(*gameObjectPtr(), 1.0f, 0.5f);
}

void WaitingOverlay::OnSuccess() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    if (!Animated) {
        gameObjectPtr()->SetActive(false);
        return;
    }
    vx::ObjectRef<Engine::SceneObject> self(gameObjectPtr());
    // Destruction waits for the end of the half-second shrink, and the object may already have
    // gone by then.
    ScalePunch(*gameObjectPtr(), 0.0f, 0.5f)->OnComplete([self] {
        if (self.alive()) Engine::Destroy(self);
    });
}

void WaitingOverlay::OnFailure(const std::string& message, std::exception_ptr exception) {
    if (IsDestroyed() || !gameObjectPtr() || gameObjectPtr()->IsDestroyed()) return;
    // Hidden at once even when Animated, and not destroyed. The pulse goes to the parent because
    // the overlay itself is no longer visible.
    gameObjectPtr()->SetActive(false);
    GuiExtensions::PulseColor(gameObjectPtr()->parentPtr(), Engine::Color::red(), 1.0f, 1);
    if (ShowErrorMessages) Riruva::ShowError(exception, message);
}

void WaitingOverlay::OnProgressChanged(float progress) {
    if (ProgressBar.alive()) ProgressBar->SetFillAmount(progress);
}

bool WaitingOverlay::HasHandler(CallbacksHookType callbackType) const {
    // Failure is reported as handled only when the message will be shown; the hiding and the pulse
    // in OnFailure do not depend on this answer.
    switch (callbackType) {
        case CallbacksHookType::Progress: return ProgressBar.alive();
        case CallbacksHookType::Failure: return ShowErrorMessages;
        default: return true;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::WaitingOverlay);
