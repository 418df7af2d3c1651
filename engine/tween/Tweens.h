#pragma once
// The tween library's entry points: start value tweens and sequences, find and kill them by target.
// Every active tween is advanced once per frame in the loop's animation stretch, on game or unscaled
// time as it chooses; the engine's reset kills them all.

#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

#include <functional>

namespace Engine::Tweens {

// A tween from the getter's value (read when its delay is over) to `endValue` over `duration`
// seconds; `target` binds it for Kill(target). T is float, Vector2, Vector3 or Color.
template <class T>
vx::ObjectRef<ValueTween<T>> To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                                T endValue, float duration, vx::ObjectRef<vx::Object> target = {});

vx::ObjectRef<Sequence> CreateSequence(vx::ObjectRef<vx::Object> target = {});

// Runs `callback` once after `delay` seconds of the given clock (unscaled: real seconds, also while
// the game is paused). Bound to no target, so killing an element's tweens leaves it alone; Kill on
// the returned tween cancels it.
vx::ObjectRef<Tween> DelayedCall(float delay, std::function<void()> callback, TweenClock clock);

// Kills the tweens bound to `target` (sequences' inner tweens go with their sequence); with `complete`
// each first jumps to its end. Returns how many were killed.
int Kill(const vx::Object* target, bool complete = false);
inline void Kill(const vx::ObjectRef<Tween>& tween, bool complete = false) {
    if (tween.has_value()) tween->Kill(complete);
}
int KillAll(bool complete = false);
int Pause(const vx::Object* target);
int Play(const vx::Object* target);
bool IsTweening(const vx::Object* target);
// Tweens advanced on their own (not counting those inside sequences).
int ActiveCount();

// One step of every active tween, in start order: what the frame loop runs with the frame's scaled and
// unscaled durations.
void Advance(float deltaTime, float unscaledDeltaTime);

} // namespace Engine::Tweens
