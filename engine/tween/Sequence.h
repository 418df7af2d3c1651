#pragma once
// A tween made of other tweens and callbacks placed on one timeline: appended one after another,
// joined to the last one, or inserted at a time; it plays, loops and is killed as a whole.

#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

class Sequence final : public Tween {
public:
    Sequence();

    // Each takes a tween that is in no sequence yet and has finite loops; the tween stops being
    // advanced on its own. A sequence that has started cannot change (InvalidOperationException).
    Sequence& Append(const vx::ObjectRef<Tween>& tween);
    // At the start time of the item appended or inserted last.
    Sequence& Join(const vx::ObjectRef<Tween>& tween);
    Sequence& Insert(float atTime, const vx::ObjectRef<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atTime, Callback callback);

    int itemCount() const { return static_cast<int>(_items.size()); }

protected:
    void Apply(float progress, int increments) override;
    void LoopEnded(int loop) override;
    void Release() override;

private:
    struct Item {
        float start = 0.0f;
        vx::ObjectRef<Tween> tween; // null for a callback
        Callback callback;
    };

    void CheckOpen() const;
    void AddTween(float atTime, const vx::ObjectRef<Tween>& tween);
    void Grow(float end);

    std::vector<Item> _items;
    float _lastStart = 0.0f;
    double _lastTime = -1.0; // sequence time of the last step in this loop; -1 before the first
};

} // namespace Engine
