/*
 * Shows a value on a label with a pop-in and shrinks it away again, on request or after a delay.
 * Show starts the pop-in and may schedule Hide, whose tween deactivates the label when it
 * completes. The two share _canBeClosed: Show clears it and Hide sets it, so a completion that
 * comes after a newer Show leaves the label active.
 */
#include "ui/toolkit/labels/BonusText.h"

#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

void BonusText::ReleaseReferences() {
    Engine::ComponentBase<BonusText>::ReleaseReferences();
    _hiding = {};
}

void BonusText::SetContent(const std::string& content) {
    if (!_label.alive()) return;
    // Taken once, before the first write: from "+{0}", content 5 gives "+5" and a later 7 gives
    // "+7", because the placeholder survives in the pattern.
    if (!_pattern) _pattern = _label->text();
    _label->SetText(_pattern->find("{0}") != std::string::npos ? vx::Format(*_pattern, content) : content);
}

void BonusText::Show(const std::string& content, float duration) {
    SetContent(content);
    Show(duration);
}

void BonusText::Show(int amount, float duration) { Show(std::to_string(amount), duration); }

void BonusText::Show(float duration) {
    if (IsDestroyed()) return;
    _canBeClosed = false;
    // A shrink under way gives way to the new pop-in.
    if (_hiding.alive()) _hiding->Kill(false);
    _hiding = {};
    GuiExtensions::PopIn(_label.get());
    // Zero or a negative duration schedules no hide from this call.
    if (duration > 0.0f)
        Utils::Coroutines::Async::Call(duration, Utils::Coroutines::Async::Action::FromCallable(
                                                     "BonusText.Hide", [this] { Hide(); }, vx::ObjectRef<vx::Object>(this)),
                                       Utils::Coroutines::Async::AsyncTimeMode::UnscaledTime);
}

void BonusText::Hide() {
    _canBeClosed = true;
    if (IsDestroyed() || !_label.alive()) return;
    auto* object = _label->gameObjectPtr();
    auto tween = Engine::Tweens::ScaleTo(*object, Engine::Vector3::zero(), 0.3f);
    tween->SetEase(Engine::Ease::OutBack).SetUnscaled(true);
    _hiding = tween;
    // The label or this component may be destroyed during the 0.3 seconds, so the completion
    // checks both before touching them.
    tween->OnComplete([label = _label, self = vx::ObjectRef<BonusText>(this)] {
        if (self.alive() && self->_canBeClosed && label.alive()) label->gameObjectPtr()->SetActive(false);
    });
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::BonusText);
