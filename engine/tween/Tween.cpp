/*
 * Turns a position in seconds on a tween's own timeline into written values and callbacks. Goto
 * does the work: it splits the position into delay, loop and progress, hands the progress to the
 * subclass through ApplyLoop and Apply, and reports passed loops and completion. Kill optionally
 * moves to the end first, then MarkKilled marks the tween destroyed and drops its callbacks,
 * contents and target. Callbacks may kill the tween they belong to, so the destroyed state is
 * tested again after many of them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <cmath>
#include <limits>

namespace Engine {

Tween::Tween(float duration) : _duration(duration > 0.0f ? duration : 0.0f) {}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Stored as -1 or a count of at least 1: -3 becomes -1 and 0 becomes 1. Other code relies on
    // this and tests only the sign.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    _clock = clock;
    return *this;
}

Tween& Tween::SetTarget(vx::ObjectRef<vx::Object> target) {
    _target = std::move(target);
    // Found once: the frame's advance asks whether the target is gone for every tween.
    _targetComponent = dynamic_cast<const Component*>(_target.get());
    return *this;
}

Tween& Tween::OnStart(Callback callback) { _onStart = std::move(callback); return *this; }
Tween& Tween::OnUpdate(Callback callback) { _onUpdate = std::move(callback); return *this; }
Tween& Tween::OnStepComplete(Callback callback) { _onStepComplete = std::move(callback); return *this; }
Tween& Tween::OnComplete(Callback callback) { _onComplete = std::move(callback); return *this; }
Tween& Tween::OnKill(Callback callback) { _onKill = std::move(callback); return *this; }

bool Tween::IsGone(const vx::Object* target) {
    if (!target) return false;
    if (target->IsDestroyed()) return true;
    // A destroyed object's components go at the end of the frame; their tweens stop at once.
    auto* component = dynamic_cast<const Component*>(target);
    return component && component->gameObjectPtr() && component->gameObjectPtr()->IsDestroyed();
}

// Uses the component pointer cached by SetTarget in place of a cast per call. A tween without a
// target is never gone.
bool Tween::targetGone() const {
    const vx::Object* target = _target.get();
    if (!target) return false;
    if (target->IsDestroyed()) return true;
    return _targetComponent && _targetComponent->gameObjectPtr() && _targetComponent->gameObjectPtr()->IsDestroyed();
}

float Tween::fullDuration() const { return _loops < 0 ? -1.0f : _duration * static_cast<float>(_loops); }

// Exceptions are logged and swallowed here, so a throwing callback cannot leave Goto or Kill
// halfway or stop the other tweens of the frame.
void Tween::Invoke(const Callback& callback) {
    if (!callback) return;
    // A copy: the callback may kill its own tween, which drops the stored one.
    Callback copy = callback;
    try {
        copy();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void Tween::ApplyLoop(int loop, double t) {
    // Loop 1 of a yoyo at t 0.25 is applied at progress 0.75. An even number of yoyo loops
    // therefore finishes on the start values.
    bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
    double progress = backwards ? 1.0 - t : t;
    Apply(static_cast<float>(progress), _loopType == LoopType::Incremental ? loop : 0);
}

void Tween::Goto(double position) {
    double previous = _position;
    _position = position;
    if (IsDestroyed()) return;
    if (position < _delay) {
        // Only a sequence moves its tweens back before their start: the start values return once.
        if (_started && previous >= _delay) ApplyLoop(0, 0.0);
        _completedLoops = 0;
        _completed = false;
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        Invoke(_onStart);
        if (IsDestroyed()) return;
    }
    double local = position - _delay;
    bool finite = _loops >= 0;
    // A zero duration finishes as soon as the delay is over, which also keeps it away from the
    // division further down.
    if (finite && (_duration <= 0.0f || local >= static_cast<double>(_duration) * _loops)) {
        // One large step may pass several loops. With three loops and none completed, loops 0 and
        // 1 are ended here, loop 2 is applied at its end, and OnStepComplete runs three times but
        // OnUpdate once.
        for (int loop = _completedLoops; loop < _loops - 1; ++loop) LoopEnded(loop);
        ApplyLoop(_loops - 1, 1.0);
        int passed = _loops - _completedLoops;
        _completedLoops = _loops;
        Invoke(_onUpdate);
        for (int i = 0; i < passed && !IsDestroyed(); ++i) Invoke(_onStepComplete);
        if (!_completed && !IsDestroyed()) {
            // Set before the callback, so a Kill(true) from inside OnComplete does not complete
            // the tween a second time.
            _completed = true;
            Invoke(_onComplete);
        }
        return;
    }
    if (_duration <= 0.0f) {
        // An endless loop of nothing: show the end and wait to be killed.
        ApplyLoop(0, 1.0);
        return;
    }
    // A sequence can move a finished tween back inside its range, after which it may complete
    // again.
    _completed = false;
    // With a duration of 2, a local time of 5 gives loop 2 and t 0.5.
    int loop = static_cast<int>(std::floor(local / _duration));
    double t = (local - static_cast<double>(loop) * _duration) / _duration;
    if (loop > _completedLoops) {
        for (int l = _completedLoops; l < loop && !IsDestroyed(); ++l) {
            LoopEnded(l);
            Invoke(_onStepComplete);
        }
        _completedLoops = loop;
        if (IsDestroyed()) return;
    } else if (loop < _completedLoops) {
        // Moving back only lowers the count; no loop callbacks run for it.
        _completedLoops = loop;
    }
    ApplyLoop(loop, t);
    Invoke(_onUpdate);
}

void Tween::Kill(bool complete) {
    if (IsDestroyed()) return;
    if (complete && !_completed) {
        if (_loops >= 0) {
            // Delay 0.5 and three loops of 2 seconds give 6.5, which takes Goto through its
            // finishing branch with the callbacks still due.
            Goto(static_cast<double>(_delay) + static_cast<double>(_duration) * _loops);
        } else {
            if (!_started) {
                _started = true;
                Startup();
            }
            ApplyLoop(_completedLoops, 1.0);
            _completed = true;
            Invoke(_onComplete);
        }
        if (IsDestroyed()) return;
    }
    // Taken out first because MarkKilled clears the stored callbacks; it then runs when the tween
    // already tests as destroyed.
    Callback onKill = std::move(_onKill);
    MarkKilled();
    Invoke(onKill);
}

void Tween::MarkKilled() {
    // Marked before Release, so loops that test IsDestroyed stop once control returns to them.
    // Clearing the callbacks also frees whatever they captured.
    MarkDestroyed();
    _onStart = _onUpdate = _onStepComplete = _onComplete = _onKill = nullptr;
    Release();
    _target.reset();
    _targetComponent = nullptr;
}

} // namespace Engine
