/*
 * Keeps the list of tweens that are advanced on their own and steps them once per Advance. To and
 * CreateSequence add entries through Register, which also hooks Advance into the animation stage
 * and a silent kill of everything into the loop's reset. Killed tweens and those taken into a
 * sequence stay in the list until the sweep at the end of Advance, so the queries filter with
 * IsOwnActive. Operations that can run callbacks work on a copy of the list or by index, because a
 * callback may start new tweens.
 */
#include "engine/tween/Tweens.h"

#include "engine/animation/AnimationAdvance.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {

namespace detail {

// A friend of Tween that lends this file its non-public members. Step adds to the whole position,
// so the delay is used up by the same time as the loops.
struct TweenRunner {
    static void Step(Tween& tween, float deltaTime) { tween.Goto(tween._position + deltaTime); }
    static bool TargetGone(const Tween& tween) { return tween.targetGone(); }
    static void KillSilently(Tween& tween) {
        if (!tween.IsDestroyed()) tween.MarkKilled();
    }
};

} // namespace detail

namespace Tweens {
namespace {

std::vector<vx::ObjectRef<Tween>>& Active() {
    static std::vector<vx::ObjectRef<Tween>> active;
    return active;
}

// Paused tweens pass this test; callers that care check for a pause themselves.
bool IsOwnActive(const vx::ObjectRef<Tween>& tween) {
    return tween.has_value() && !tween->IsDestroyed() && !tween->isInSequence();
}

void Register(const vx::ObjectRef<Tween>& tween) {
    static std::once_flag once;
    std::call_once(once, [] {
        AnimationAdvance::SetStage(AnimationAdvance::Stage::Tweens,
                                   [] { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
        Loop::AddResetHook([] {
            // The list is emptied before the kills, which run no callbacks. A child killed by its
            // sequence's Release may still be in the moved list, and KillSilently skips it.
            auto tweens = std::move(Active());
            Active().clear();
            for (auto& t : tweens) detail::TweenRunner::KillSilently(*t);
        });
    });
    // Outside the call_once, so it runs for each new tween and not just the first.
    AnimationAdvance::Ensure();
    Active().push_back(tween);
}

} // namespace

template <class T>
vx::ObjectRef<ValueTween<T>> To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                                T endValue, float duration, vx::ObjectRef<vx::Object> target) {
    auto tween = vx::MakeObject<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
    tween->SetTarget(std::move(target));
    // Registered before the caller has chained its settings; they still count, as the first step
    // comes with a later Advance.
    Register(tween);
    return tween;
}

// To is defined only in this file, so each value type needs an instantiation here to be usable
// elsewhere.
template vx::ObjectRef<ValueTween<float>> To<float>(ValueTween<float>::Getter, ValueTween<float>::Setter, float, float,
                                                    vx::ObjectRef<vx::Object>);
template vx::ObjectRef<ValueTween<Vector2>> To<Vector2>(ValueTween<Vector2>::Getter, ValueTween<Vector2>::Setter,
                                                        Vector2, float, vx::ObjectRef<vx::Object>);
template vx::ObjectRef<ValueTween<Vector3>> To<Vector3>(ValueTween<Vector3>::Getter, ValueTween<Vector3>::Setter,
                                                        Vector3, float, vx::ObjectRef<vx::Object>);
template vx::ObjectRef<ValueTween<Color>> To<Color>(ValueTween<Color>::Getter, ValueTween<Color>::Setter, Color,
                                                    float, vx::ObjectRef<vx::Object>);

vx::ObjectRef<Sequence> CreateSequence(vx::ObjectRef<vx::Object> target) {
    auto sequence = vx::MakeObject<Sequence>();
    sequence->SetTarget(std::move(target));
    // The sequence is already live while empty. It has to be filled before its first step, because
    // with zero duration and no delay that step completes and kills it.
    Register(sequence);
    return sequence;
}

vx::ObjectRef<Tween> DelayedCall(float delay, std::function<void()> callback, TweenClock clock) {
    auto sequence = CreateSequence();
    // The interval sets the duration and the callback lands exactly at its end: a delay of 1.5
    // puts it at 1.5. With a delay of 0 both are 0 and the callback runs on the first step.
    sequence->AppendInterval(delay > 0.0f ? delay : 0.0f);
    sequence->AppendCallback(std::move(callback));
    sequence->SetClock(clock);
    sequence->SetEase(Ease::Linear);
    return sequence;
}

namespace {

template <class F>
int ForTarget(const vx::Object* target, F&& action) {
    // Unbound tweens have a null target, so without this test a null argument would match all of
    // them.
    if (!target) return 0;
    // The action may run callbacks that add to the list. Each entry is tested just before its
    // turn, so a tween killed by an earlier callback is neither acted on nor counted.
    auto snapshot = Active();
    int count = 0;
    for (auto& t : snapshot)
        if (IsOwnActive(t) && t->target() == target) {
            action(*t);
            ++count;
        }
    return count;
}

} // namespace

int Kill(const vx::Object* target, bool complete) {
    return ForTarget(target, [&](Tween& t) { t.Kill(complete); });
}

// Reaches unbound tweens too: with `complete`, a pending DelayedCall runs its callback now. Tweens
// started by callbacks meanwhile are not in the copy and live on.
int KillAll(bool complete) {
    auto snapshot = Active();
    int count = 0;
    for (auto& t : snapshot)
        if (IsOwnActive(t)) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int Pause(const vx::Object* target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}

int Play(const vx::Object* target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

bool IsTweening(const vx::Object* target) {
    if (!target) return false;
    for (auto& t : Active())
        if (IsOwnActive(t) && t->target() == target && !t->isPaused()) return true;
    return false;
}

int ActiveCount() {
    // Paused tweens count; killed ones still waiting for the sweep do not.
    return static_cast<int>(std::count_if(Active().begin(), Active().end(), IsOwnActive));
}

void Advance(float deltaTime, float unscaledDeltaTime) {
    auto& active = Active();
    // Tweens started by a callback during this step wait for the next frame.
    std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Not a counted copy: the list's own reference keeps the tween until the erase below (a tween
        // started meanwhile may move the list, never drop an entry).
        Tween* tween = active[i].get();
        if (!tween || tween->IsDestroyed() || tween->isInSequence()) continue;
        // Tested before the pause, so a paused tween whose target is destroyed is still dropped.
        if (detail::TweenRunner::TargetGone(*tween)) {
            detail::TweenRunner::KillSilently(*tween);
            continue;
        }
        if (tween->isPaused()) continue;
        // A delta of 0 still steps the tween: once started, it writes its value and runs OnUpdate
        // again.
        detail::TweenRunner::Step(*tween, tween->clock() == TweenClock::Game ? deltaTime : unscaledDeltaTime);
        // The end values are already written, so a plain Kill is enough; it runs OnKill.
        if (!tween->IsDestroyed() && tween->isComplete()) tween->Kill();
    }
    // Erasing waits until after the loop because it would shift the indices. Children taken into a
    // sequence leave the list here and are kept by the sequence's own reference.
    std::erase_if(active, [](const vx::ObjectRef<Tween>& t) { return !IsOwnActive(t); });
}

} // namespace Tweens
} // namespace Engine
