/*
 * Ties a button's look and its clicks to the operation a click may start. A click passes the
 * throttle and runs its handlers, now or in a chosen phase; if one of them starts an operation,
 * OnStart saves the interactable and highlight state and disables the button. OnSuccess or
 * OnFailure then restores that state and raises Performed. Changes asked for during the wait are
 * stored and take effect at its end. Painting goes through RefreshColors, which remembers the last
 * painted state and skips repeats unless forced.
 */
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/ObjectHandler.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/EventExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Vexlings::Game::Battlefield::GUI {

std::shared_ptr<VexlingsButton> VexlingsButton::AsHandler() { return ObjectHandler(this); }

void VexlingsButton::Awake() {
    Engine::Button::Awake();
    EnsureInitialized();
}

// Called by the methods that need the original look, so they work before Awake too. _callbackType
// is set last and marks the work as done; outside play mode nothing is captured.
void VexlingsButton::EnsureInitialized() {
    if (!Engine::Application::isPlaying() || _callbackType != CallbackType::NotInitializedYet) return;
    if (IsDestroyed() || !gameObjectPtr()) return;
    if (image().alive()) _defaultSprite = image()->sprite();
    if (!Label.has_value()) Label = gameObjectPtr()->GetComponentInChildren<Engine::RichText>(true);
    if (Label.alive()) {
        _buttonTextColor = Label->color();
        _fontMaterial = Label->fontMaterial();
    }
    // The spinner wins when both displays are set. The choice is made once, so a display assigned
    // later does not change it.
    _callbackType = Waiting.alive()       ? CallbackType::WaitingAnimation
                    : ProgressBar.alive() ? CallbackType::ProgressBar
                                          : CallbackType::None;
}

void VexlingsButton::SetText(const std::string& text) {
    if (IsDestroyed()) return;
    EnsureInitialized();
    if (!Label.alive()) {
        Engine::Debug::LogWarning(
            vx::Format("Cannot assign text '{0}' to '{1}' because its VexlingsButton doesn't have any _label associated with",
                       text, gameObjectPtr() ? gameObjectPtr()->name() : std::string()));
        return;
    }
    Label->SetText(text);
}

void VexlingsButton::SetColor(Engine::Color textColor, vx::ObjectRef<Engine::UiMaterial> fontMaterial) {
    EnsureInitialized();
    _buttonTextColor = textColor;
    // Without a live material the one captured earlier stays in use.
    if (fontMaterial.alive()) _fontMaterial = std::move(fontMaterial);
    // Forced, since the selection state is usually the same and the new colour would otherwise not
    // be painted.
    RefreshColors(std::nullopt, true);
}

void VexlingsButton::SetInteractable(bool isInteractable) {
    if (IsDestroyed()) return;
    // The button must stay disabled during the wait, so the value is only stored here; the last
    // one asked for wins.
    if (_isWaitingForCallback) {
        _interactableAfterCallback = isInteractable;
        return;
    }
    Engine::Button::SetInteractable(isInteractable);
}

void VexlingsButton::SetHighlighted(bool isHighlighted) {
    if (_isWaitingForCallback) {
        _highlightedAfterCallback = isHighlighted;
        return;
    }
    _highlighted = isHighlighted;
    if (!image().alive()) return;
    // The highlighted sprite of the button's own sprite set.
    const auto& highlightedSprite = spriteState().highlightedSprite;
    // With no highlighted sprite the image keeps what it shows.
    if (isHighlighted && highlightedSprite.alive()) image()->SetSprite(highlightedSprite);
    else if (!isHighlighted) image()->SetSprite(_defaultSprite);
}

void VexlingsButton::Highlight(bool value) {
    // During a wait even an equal value goes on, because it may have to replace a stored one. If a
    // highlighted button gets false and then true while waiting, _highlighted is still true, yet
    // the stored false must be overwritten.
    if (value == _highlighted && !_isWaitingForCallback) return;
    SetHighlighted(value);
    if (!_isWaitingForCallback) RefreshColors();
}

Engine::SceneObject* VexlingsButton::AnimationTarget() const {
    if (targetGraphic().alive() && targetGraphic()->gameObjectPtr()) return targetGraphic()->gameObjectPtr();
    return gameObjectPtr();
}

void VexlingsButton::RefreshColors(std::optional<SelectionState> state, bool forceRefresh) {
    EnsureInitialized();
    // With no state given, a button that is not interactable counts as disabled, whatever its
    // selection state.
    SelectionState s = state.value_or(interactable() ? currentSelectionState() : SelectionState::Disabled);
    if (_previousState && *_previousState == s && !forceRefresh) return;
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    bool disabled = s == SelectionState::Disabled;
    // Fetched for the disabled look only; it is null otherwise, so each use below has to stay
    // behind the disabled check.
    AssetsDatabase::ResourceManager* resources = disabled ? AssetsDatabase::ResourceManager::Singleton() : nullptr;
    if (Label.alive()) {
        Label->SetColor(disabled ? DisabledTextColor() : _buttonTextColor);
        Label->SetFontMaterial(disabled ? resources->DisabledFontMaterial : _fontMaterial);
    }
    _previousState = s;
    for (const auto& element : ElementsToRecolorWhenNotInteractable)
        if (element.alive()) element->SetMaterial(disabled ? resources->UiGrayscaleMaterial : vx::ObjectRef<Engine::UiMaterial>());
}

// The base class's transitions are followed by a repaint in the new state, in play mode only.
void VexlingsButton::DoStateTransition(SelectionState state, bool instant) {
    Engine::Button::DoStateTransition(state, instant);
    if (Engine::Application::isPlaying() && !Utils::ExecutionFlow::IsApplicationShuttingDown()) RefreshColors(state, false);
}

void VexlingsButton::OnPointerClick(Engine::PointerEventData& eventData) {
    if (!AllowMultipleClicks) {
        double now = Engine::Time::realtimeSinceStartupAsDouble();
        // Real time is used, so the game's time scale does not matter, and the initial minus
        // infinity lets the first click through. A dropped click does not extend the pause: of
        // clicks at 10.00, 10.15 and 10.25 seconds the second is dropped and the third passes.
        if (now < _lastClickTime + SECONDS_BETWEEN_CLICKS) return;
        _lastClickTime = now;
    }
    if (ForceExecutionCycle == Utils::ExecutionCycle::Unknown) {
        RunClickHandlers(eventData);
    } else {
        // The handlers may run after this call has returned, so they get their own copy of the
        // event and a reference that tells whether the button is still there.
        vx::ObjectRef<VexlingsButton> self(this);
        Engine::PointerEventData copy = eventData;
        Utils::ExecutionFlow::CallDuring(ForceExecutionCycle, [self, copy]() mutable {
            if (self.alive()) self->RunClickHandlers(copy);
        });
    }
    // Played at once even when the handlers are deferred; a throttled click has returned above and
    // stays silent.
    if (ClickSound.alive()) Utils::AudioPlayer::Play(ClickSound, std::nullopt, 1.0f, 2, 1.0f);
}

void VexlingsButton::RunClickHandlers(Engine::PointerEventData eventData) {
    // An operation that the click started and that ended within it (its answer was already there)
    // has reported its own outcome: only a click that started none is performed by itself.
    const std::uint64_t started = _operationsStarted;
    Engine::Button::OnPointerClick(eventData);
    // If the wait goes on, Performed is raised by OnSuccess or OnFailure. If the count went from 4
    // to 5 but nothing waits, it has been raised already. A handler may also have destroyed the
    // button.
    if (!_isWaitingForCallback && _operationsStarted == started && !IsDestroyed())
        Utils::ExtensionMethods::SafeInvoke(Performed, this, true);
}

void VexlingsButton::SwitchToWaiting() {
    EnsureInitialized();
    // The base version is called because the button's own would only store the value during a
    // wait.
    Engine::Button::SetInteractable(false);
    RefreshColors(SelectionState::Disabled, false);
    if (_callbackType == CallbackType::ProgressBar && ProgressBar.alive()) {
        ProgressBar->gameObjectPtr()->SetActive(true);
        ProgressBar->SetFillAmount(InitialProgressAmount);
    } else if (_callbackType == CallbackType::WaitingAnimation) {
        if (Label.alive()) Label->SetEnabled(false);
        if (Waiting.alive()) Waiting->SetActive(true);
    }
}

void VexlingsButton::EndWaiting() {
    EnsureInitialized();
    Engine::Button::SetInteractable(_interactableAfterCallback);
    if (_callbackType == CallbackType::ProgressBar && ProgressBar.alive()) {
        ProgressBar->gameObjectPtr()->SetActive(false);
    } else if (_callbackType == CallbackType::WaitingAnimation) {
        if (Label.alive()) Label->SetEnabled(true);
        if (Waiting.alive()) Waiting->SetActive(false);
    }
    // Forced, so that the label and images are repainted even if the state matches the last
    // painted one.
    RefreshColors(std::nullopt, true);
}

void VexlingsButton::SetProgress(float progress) {
    if (!ProgressBar.alive()) return;
    ProgressBar->gameObjectPtr()->SetActive(true);
    // Progress is clamped to 0..1 and mapped between the two amounts. With the defaults the fill
    // shrinks: 0 gives 0.932, 0.25 gives 0.716 and 1 gives 0.068.
    ProgressBar->SetFillAmount(Engine::Mathf::Lerp(InitialProgressAmount, FinalProgressAmount, Engine::Mathf::Clamp01(progress)));
}

void VexlingsButton::OnStart() {
    if (IsDestroyed()) return;
    // A second start during a wait must not save the state again: the button is disabled by then
    // and would come back disabled.
    if (!_isWaitingForCallback) {
        _interactableAfterCallback = interactable();
        _highlightedAfterCallback = _highlighted;
    }
    ++_operationsStarted;
    _isWaitingForCallback = true;
    SwitchToWaiting();
}

void VexlingsButton::RestoreAfterCallback() {
    // The state current at the start, or asked for meanwhile, comes back once nothing waits.
    bool wasWaiting = _isWaitingForCallback;
    // Cleared before the highlight is restored, as Highlight would otherwise store the value again
    // instead of showing it.
    _isWaitingForCallback = false;
    if (wasWaiting) {
        Engine::Button::SetInteractable(_interactableAfterCallback);
        Highlight(_highlightedAfterCallback);
    }
    EndWaiting();
}

void VexlingsButton::OnSuccess() {
    if (IsDestroyed()) return;
    RestoreAfterCallback();
    Utils::ExtensionMethods::SafeInvoke(Performed, this, true);
}

// The button is restored before the pulse, so the red plays on its repainted look. Performed comes
// last, after the wait raised by this operation has been cleared. The pulse and the event do not
// depend on ShowErrorMessages.
void VexlingsButton::OnFailure(const std::string& message, std::exception_ptr exception) {
    if (IsDestroyed()) return;
    RestoreAfterCallback();
    if (gameObjectPtr() && !gameObjectPtr()->IsDestroyed()) GuiExtensions::PulseColor(gameObjectPtr(), Engine::Color::red(), 1.0f, 1);
    if (ShowErrorMessages) Riruva::ShowError(exception, message);
    Utils::ExtensionMethods::SafeInvoke(Performed, this, false);
}

void VexlingsButton::OnProgressChanged(float progress) {
    // In spinner mode progress is ignored, even if a fill is assigned as well.
    if (IsDestroyed() || _callbackType != CallbackType::ProgressBar) return;
    SetProgress(progress);
}

// Progress is claimed only once initialization has chosen the fill. Failure follows
// ShowErrorMessages.
bool VexlingsButton::HasHandler(CallbacksHookType callbackType) const {
    switch (callbackType) {
        case CallbacksHookType::Progress: return ProgressBar.alive() && _callbackType == CallbackType::ProgressBar;
        case CallbacksHookType::Failure: return ShowErrorMessages;
        default: return true;
    }
}

void VexlingsButton::Update() { Breathe(); }

void VexlingsButton::Breathe() {
    bool animate = AnimateWhenEnabled && IsInteractable() && currentSelectionState() != SelectionState::Pressed;
    // Only a change between resting and breathing goes further, so the tween is not restarted each
    // frame.
    if (animate == _wasAnimatingLastFrame) return;
    _wasAnimatingLastFrame = animate;
    Engine::SceneObject* target = AnimationTarget();
    if (!target) return;
    if (animate) {
        // The tween is made once and then resumed, so a ratio set later does not alter an existing
        // one.
        if (_animation.alive()) {
            _animation->Play();
            return;
        }
        float ratio = _animationEmphasysRatio > 0.0f ? _animationEmphasysRatio : 1.0f;
        vx::ObjectRef<Engine::SceneObject> alive(target);
        // A higher ratio breathes both wider and faster: 1 grows to 1.03 in 0.75 seconds, 2 grows
        // to 1.06 in 0.375 seconds. A ratio of zero or less counts as 1, which also keeps the
        // division below valid.
        float to = 1.0f + 0.03f * ratio;
        _animation = Engine::Tweens::To<float>(
            [] { return 1.0f; },
            [alive](float s) {
                if (!alive.alive()) return;
                Engine::Vector3 scale = alive->transform().localScale();
                alive->transform().SetLocalScale({s, s, scale.z});
            },
            to, 0.75f / ratio, alive);
        // Loops endlessly back and forth on the unscaled clock, so slowing or stopping game time
        // does not affect it.
        _animation->SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetClock(Engine::TweenClock::Unscaled);
        return;
    }
    // Reached only when breathing has just stopped, so a button that never breathes keeps its own
    // scale.
    Engine::Vector3 scale = target->transform().localScale();
    target->transform().SetLocalScale({1.0f, 1.0f, scale.z});
    if (_animation.alive()) _animation->Pause();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::VexlingsButton);
