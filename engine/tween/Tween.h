#pragma once
// One animation of the tween library: timing (delay, duration, loops), easing, clock and callbacks,
// shared by value tweens and sequences. Handles are ObjectRef<Tween>; a killed tween tests as destroyed.

#include "engine/tween/Ease.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Sequence;

enum class LoopType : std::uint8_t {
    Restart,    // every loop runs from the start again
    Yoyo,       // odd loops run backwards (a loop is one leg)
    Incremental // every loop continues from where the previous one ended
};

// Game time stops with the time scale (a pause holds the tween); unscaled time keeps running.
enum class TweenClock : std::uint8_t { Game, Unscaled };

class Component;
namespace detail { struct TweenRunner; }

class Tween : public vx::Object {
public:
    using Callback = std::function<void()>;

    // Settings, meant right after creation (chainable).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `loops` runs of the duration; -1 repeats forever, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetClock(TweenClock clock);
    Tween& SetUnscaled(bool unscaled) { return SetClock(unscaled ? TweenClock::Unscaled : TweenClock::Game); }
    // The object that Tweens::Kill(target) finds it by; once that object is destroyed the tween is
    // killed without callbacks.
    Tween& SetTarget(vx::ObjectRef<vx::Object> target);
    Tween& OnStart(Callback callback);        // when the delay is over, before the first value
    Tween& OnUpdate(Callback callback);       // after every step that wrote values
    Tween& OnStepComplete(Callback callback); // at the end of every loop
    Tween& OnComplete(Callback callback);     // at the end of the last loop
    Tween& OnKill(Callback callback);         // when killed, completed or not (not for a destroyed target)

    float delay() const { return _delay; }
    // One loop, without the delay.
    float duration() const { return _duration; }
    // Every loop, without the delay; negative for infinite loops.
    float fullDuration() const;
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    Ease ease() const { return _ease; }
    TweenClock clock() const { return _clock; }
    vx::Object* target() const { return _target.get(); }
    // Seconds played since the start, delay included.
    double elapsed() const { return _position; }
    int completedLoops() const { return _completedLoops; }

    bool isActive() const { return !IsDestroyed(); }
    bool isPaused() const { return _paused; }
    bool isPlaying() const { return isActive() && !_paused; }
    bool isComplete() const { return _completed; }
    bool isInSequence() const { return _inSequence; }

    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    // Stops the tween for good; with `complete` it first jumps to its end (the end of the current loop
    // for infinite loops) and runs OnComplete. Killing a killed tween does nothing.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

protected:
    explicit Tween(float duration);
    ~Tween() override;

    void SetDuration(float duration) { _duration = duration; }
    bool started() const { return _started; }
    bool targetGone() const;
    // Captures the start values when the delay is over.
    virtual void Startup() {}
    // Writes the values at linear loop progress `progress` (0..1, already reversed on backward yoyo
    // legs); `increments` is the number of whole loops an incremental tween has added.
    virtual void Apply(float progress, int increments) = 0;
    // A loop ended and another follows (sequences restart their children here).
    virtual void LoopEnded(int loop) {}
    // Called when the tween is killed: drops whatever it holds.
    virtual void Release() {}

    void ApplyLoop(int loop, double t);
    static void Invoke(const Callback& callback);

private:
    friend class Sequence;
    friend struct detail::TweenRunner;

    // The target, or the object of a target component, is destroyed.
    static bool IsGone(const vx::Object* target);
    // Puts the tween at `position` seconds of its own timeline (delay included), running the callbacks
    // that the move passes.
    void Goto(double position);
    void MarkKilled();

    float _delay = 0.0f;
    float _duration = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    TweenClock _clock = TweenClock::Game;
    vx::ObjectRef<vx::Object> _target;
    // The target as a component, or null when it is none.
    const Component* _targetComponent = nullptr;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
    double _position = 0.0;
    int _completedLoops = 0;
    bool _started = false;
    bool _completed = false;
    bool _paused = false;
    bool _inSequence = false;
};

} // namespace Engine
