/*
 * Keeps an on/off state and turns each change of it into a slide, an event, a label text and
 * perhaps a sound. Start and SetToggled both pass through EnsureInitialization, which settles the
 * two positions and then applies the first state through SetToggled. From there a change goes
 * through the virtual TerminateDrag, which starts the tween and returns the distance left.
 * Positions are offsets from _initialPosition, so that must be recorded before a slide begins.
 */
#include "ui/toolkit/controls/AnimatedToggle.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/audio/AudioPlayer.h"

#include "engine/core/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <cmath>

namespace Vexlings::Game::Menu {

AnimatedToggle::AnimatedToggle() = default;
AnimatedToggle::~AnimatedToggle() = default;

Engine::RectTransform* AnimatedToggle::Element() const {
    if (_draggedElement.alive()) return _draggedElement.get();
    return gameObjectPtr() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

// With an initial position of (10, 20), a horizontal toggle and an offset of 50 this gives (60,
// 20).
Engine::Vector2 AnimatedToggle::AlongAxis(float offset) const {
    Engine::Vector2 p = _initialPosition;
    if (HorizontalToggle()) p.x += offset;
    else p.y += offset;
    return p;
}

void AnimatedToggle::Start() {
    // The label's scene text serves as the off text. It has to be read before initialisation,
    // which may already replace it with _toggledText.
    if (_label.alive()) _untoggledText = _label->text();
    EnsureInitialization(true);
}

bool AnimatedToggle::EnsureInitialization(bool calledByStart) {
    if (_initialized) return true;
    // Before Start has run, the object is only activated. SetToggled then stores the wanted value
    // in _isInitiallyToggled, and initialisation applies it later.
    if (!calledByStart && !_startCalled) {
        if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
        return false;
    }
    // Remembered so that the LateUpdate retry, which passes false, gets past the check above.
    _startCalled = true;
    if (!_draggedElement.alive() && gameObjectPtr()) _draggedElement = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!_draggingSize.alive()) _draggingSize = _draggedElement;
    if (!_draggingSize.alive()) return false;
    const Engine::Vector2 size = _draggingSize->rect().size();
    if (size.x == 0.0f && size.y == 0.0f) {
        // The layout has not sized the element yet: try again after it has run.
        _draggingSize->gameObject()->SetActive(true);
        // The retry holds an object reference and tests it, since the component may be gone by
        // then. A retry that still finds no size schedules the next one.
        vx::ObjectRef<AnimatedToggle> self(this);
        Utils::ExecutionFlow::CallDuring(Utils::ExecutionCycle::LateUpdate, [self] {
            if (self.alive()) self->EnsureInitialization(false);
        });
        return false;
    }
    // Must be set before SetToggled is called below: that method calls EnsureInitialization again
    // and would otherwise start over.
    _initialized = true;
    // Equal positions mean that the travel is taken from the size. A 300 wide rectangle with
    // direction Left gets OffPos 0 and OnPos -300.
    if (OffPos == OnPos) {
        OffPos = 0.0f;
        switch (Direction) {
        case ToggleDirection::Top: OnPos = size.y; break;
        case ToggleDirection::Left: OnPos = -size.x; break;
        case ToggleDirection::Bottom: OnPos = -size.y; break;
        case ToggleDirection::Right: OnPos = size.x; break;
        }
    }
    _initialPosition = _draggedElement->anchoredPosition();
    // Runs after the positions are settled and before the first slide, because an override may
    // depend on the travel or move the initial position.
    Initialize();
    // The change to the first state always runs in full.
    _toggled = !_isInitiallyToggled;
    SetToggled(_isInitiallyToggled);
    return true;
}

void AnimatedToggle::SetToggled(bool value) {
    if (IsDestroyed()) return;
    if (!EnsureInitialization(false)) {
        _isInitiallyToggled = value;
        return;
    }
    if (value == _toggled) return;
    try {
        // Assigned before TerminateDrag, which picks its target and its completion event by this
        // field. Listeners of the change also read the new state from Toggled().
        _toggled = value;
        if (value && gameObjectPtr() && !(gameObjectPtr()->activeInHierarchy() && enabled())) gameObjectPtr()->SetActive(true);
        const float remaining = TerminateDrag();
        Utils::ExtensionMethods::SafeInvoke(_toggleChange, value);
        if (_label.alive()) _label->SetText(value ? _toggledText : _untoggledText);
        // The sound needs more than a fifth of the travel to be left: with a travel of 100, a
        // switch that starts 15 from its target stays silent.
        if (remaining > 0.2f * Travel()) {
            const auto& sound = value ? _onSound : _offSound;
            if (sound.alive()) Utils::AudioPlayer::Play(sound, std::nullopt, 1.0f, 2, 1.0f);
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Before initialisation this flips the stored initial state, so two early calls cancel each other
// out.
void AnimatedToggle::Toggle() { SetToggled(!Toggled()); }

float AnimatedToggle::TerminateDrag() {
    Engine::RectTransform* element = Element();
    if (element == nullptr) return 0.0f;
    const Engine::Vector2 target = AlongAxis(_toggled ? OnPos : OffPos);
    const Engine::Vector2 before = element->anchoredPosition();
    Engine::Vector2 destination = before;
    // Just the toggle's axis is moved; the other coordinate keeps the value the element has now.
    if (HorizontalToggle()) destination.x = target.x;
    else destination.y = target.y;
    auto tween = Engine::Tweens::AnchoredMoveTo(*element, destination, AnimationTime);
    tween->SetUnscaled(true);
    auto& completed = _toggled ? _showAnimationCompleted : _hideAnimationCompleted;
    // Subscribers are looked for when the slide starts, so one that joins an empty event during
    // the slide is not told of its end. The state is captured as well, which ties the callback to
    // the slide it was made for.
    if (completed.HasSubscribers()) {
        vx::ObjectRef<AnimatedToggle> self(this);
        const bool on = _toggled;
        tween->OnComplete([self, on] {
            if (self.alive()) (on ? self->_showAnimationCompleted : self->_hideAnimationCompleted).Invoke();
        });
    }
    const float dx = before.x - target.x, dy = before.y - target.y;
    return std::sqrt(dx * dx + dy * dy);
}

void AnimatedToggle::OnPointerClick(Engine::PointerEventData&) {
    if (ActivableByClick) Toggle();
}

void AnimatedToggle::Update() {
    // ActivableByClick governs the key too, and the virtual Toggle lets a derived class decide
    // what a press does.
    if (ToggleButton != Engine::KeyCode::None && ActivableByClick && Engine::Input::GetKeyDown(ToggleButton)) Toggle();
}

void AnimatedToggle::OnDisable() {
    if (!_initialized || IsDestroyed()) return;
    // Back to the off state without a slide or an event.
    if (Engine::RectTransform* element = Element()) element->SetAnchoredPosition(_initialPosition);
    _toggled = false;
    if (_label.alive()) _label->SetText(_untoggledText);
}

void AnimatedToggle::ReleaseReferences() {
    Engine::ComponentBase<AnimatedToggle>::ReleaseReferences();
    _toggleChange.Clear();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AnimatedToggle);
