/*
 * Shows and hides its own object as the covered operation reports its start, success or failure.
 * Success hides it at once, while failure hides it when a colour pulse completes. Text and
 * progress calls do nothing when their element is gone.
 */
#include "ui/toolkit/FullscreenWaitingOverlay.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/callbacks/ObjectHandler.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

std::shared_ptr<FullscreenWaitingOverlay> FullscreenWaitingOverlay::AsHandler() { return ObjectHandler(this); }

std::string FullscreenWaitingOverlay::Text() const { return TextComponent.alive() ? TextComponent->text() : std::string(); }

void FullscreenWaitingOverlay::SetText(const std::string& text) {
    if (TextComponent.alive()) TextComponent->SetText(text);
}

void FullscreenWaitingOverlay::OnStart() {
    // Counted even when the object is already active, so a hide still pending from an earlier
    // failure no longer matches.
    ++_shows;
    if (!IsDestroyed() && gameObjectPtr()) gameObjectPtr()->SetActive(true);
}

void FullscreenWaitingOverlay::OnSuccess() {
    if (!IsDestroyed() && gameObjectPtr()) gameObjectPtr()->SetActive(false);
}

void FullscreenWaitingOverlay::OnFailure(const std::string& message, std::exception_ptr exception) {
    // For a destroyed overlay the error message is skipped too.
    if (IsDestroyed() || !gameObjectPtr() || gameObjectPtr()->IsDestroyed()) return;
    // The red pulse is the failure's sign: the screen stays until it has pulsed, then goes (unless
    // it was shown again meanwhile).
    const auto tween = GuiExtensions::PulseColor(gameObjectPtr(), Engine::Color::red(), 0.3f, 1);
    // Without a tween no completion would ever come, so the screen has to be hidden here directly.
    if (tween.alive()) {
        vx::ObjectRef<FullscreenWaitingOverlay> self(this);
        const std::uint64_t shows = _shows;
        // Runs after this method has returned, hence the captured copies and the new alive check.
        // If _shows was 3 at the failure and OnStart makes it 4 during the pulse, the screen
        // stays.
        tween->OnComplete([self, shows] {
            if (self.alive() && self->_shows == shows && self->gameObjectPtr()) self->gameObjectPtr()->SetActive(false);
        });
    } else {
        gameObjectPtr()->SetActive(false);
    }
    // Does not wait for the pulse to finish.
    if (ShowErrorMessages) Riruva::ShowError(exception, message);
}

void FullscreenWaitingOverlay::OnProgressChanged(float progress) {
    if (ProgressBar.alive()) ProgressBar->SetFillAmount(progress);
}

bool FullscreenWaitingOverlay::HasHandler(CallbacksHookType callbackType) const {
    switch (callbackType) {
        case CallbacksHookType::Progress: return ProgressBar.alive();
        // Tells whether the error gets displayed, not whether OnFailure has an effect: that hides
        // the screen with the flag off too.
        case CallbacksHookType::Failure: return ShowErrorMessages;
        default: return true;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::FullscreenWaitingOverlay);
