/*
 * Plays child tweens and callbacks from one timeline. Items are given start times while the
 * sequence is still open; Apply then turns eased progress into a sequence time and moves children
 * to that time minus their start. LoopEnded finishes a loop and prepares the next, and Release
 * kills the children with the sequence. The time of the last step decides which callbacks fire and
 * whether children move forwards or backwards.
 */
#include "engine/tween/Sequence.h"

#include "base/errors/Exception.h"

#include <algorithm>

namespace Engine {

// Left Unset, the ease would evaluate as OutQuad and warp the whole timeline, children included.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

void Sequence::CheckOpen() const {
    if (started() || IsDestroyed()) throw vx::InvalidOperationException("A sequence cannot change once it has started.");
}

void Sequence::Grow(float end) {
    if (end > duration()) SetDuration(end);
}

void Sequence::AddTween(float atTime, const vx::ObjectRef<Tween>& tween) {
    CheckOpen();
    if (!tween.has_value()) throw vx::ArgumentNullException("tween");
    if (tween.get() == this || tween->IsDestroyed() || tween->_inSequence || tween->_started)
        throw vx::ArgumentException("The tween is killed, started or already in a sequence.", "tween");
    if (tween->_loops < 0) throw vx::ArgumentException("A tween with infinite loops cannot go in a sequence.", "tween");
    atTime = std::max(0.0f, atTime);
    // From here on Tweens::Advance skips the child and drops it from its list, so only the
    // sequence moves it.
    tween->_inSequence = true;
    _items.push_back({atTime, tween, nullptr});
    _lastStart = atTime;
    // A start of 2, a delay of 0.5 and three loops of 1 second reach 5.5. Changing the child's
    // delay or loops afterwards does not extend the sequence.
    Grow(atTime + tween->delay() + tween->fullDuration());
}

Sequence& Sequence::Append(const vx::ObjectRef<Tween>& tween) {
    AddTween(duration(), tween);
    return *this;
}

Sequence& Sequence::Join(const vx::ObjectRef<Tween>& tween) {
    AddTween(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const vx::ObjectRef<Tween>& tween) {
    AddTween(atTime, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckOpen();
    // _lastStart stays as it was, so a Join after an interval lines up with the last item, not
    // with the end of the gap.
    if (seconds > 0.0f) SetDuration(duration() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(duration(), std::move(callback)); }

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
    CheckOpen();
    atTime = std::max(0.0f, atTime);
    _items.push_back({atTime, nullptr, std::move(callback)});
    _lastStart = atTime;
    Grow(atTime);
    return *this;
}

void Sequence::Apply(float progress, int) {
    double time = static_cast<double>(EvaluateEase(ease(), progress)) * duration();
    if (time >= _lastTime) {
        for (std::size_t i = 0; i < _items.size() && !IsDestroyed(); ++i) {
            Item& item = _items[i];
            double local = time - item.start;
            if (item.tween.has_value()) {
                Tween& t = *item.tween;
                // Another Goto on a finished child would write its end value and run OnUpdate
                // again at every step.
                if (t._completed && local >= t.delay() + static_cast<double>(t.fullDuration())) continue;
                t.Goto(local);
            } else if (_lastTime < item.start && item.start <= time) {
                // Runs only when a forward step crosses the start time. With _lastTime at -1, a
                // callback at 0 passes too: -1 < 0 <= 0.
                Invoke(item.callback);
            }
        }
    } else {
        // Backwards (yoyo): the later tweens go back first, so the earliest one's start values win.
        for (std::size_t i = _items.size(); i-- > 0 && !IsDestroyed();)
            if (_items[i].tween.has_value()) _items[i].tween->Goto(time - _items[i].start);
    }
    _lastTime = time;
}

void Sequence::LoopEnded(int loop) {
    ApplyLoop(loop, 1.0);
    if (IsDestroyed()) return;
    // -1 lies before any child's delay, so Goto restores the start values of children that had
    // begun and clears their completion. Incremental takes this path too and Apply ignores its
    // increment, so it plays like Restart.
    if (loopType() != LoopType::Yoyo)
        for (std::size_t i = _items.size(); i-- > 0;)
            if (_items[i].tween.has_value()) _items[i].tween->Goto(-1.0);
    // After yoyo loop 0 the time stays at the end, which makes loop 1 run backwards; after loop 1
    // it resets so callbacks at 0 fire again.
    if (loopType() != LoopType::Yoyo || loop % 2 == 1) _lastTime = -1.0;
}

void Sequence::Release() {
    // The list is emptied before any child is killed. The children go without their OnKill, since
    // MarkKilled runs no callbacks.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items)
        if (item.tween.has_value() && !item.tween->IsDestroyed()) item.tween->MarkKilled();
}

} // namespace Engine
