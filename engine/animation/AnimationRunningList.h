#pragma once
// The components one stage of the animation advance drives (animations, animators, particle
// systems): a component joins when enabled and leaves when disabled, and every frame the stage
// moves on each one still alive, active and enabled, in the order they joined. An engine reset
// empties the list.

#include "engine/animation/AnimationAdvance.h"
#include "engine/core/Loop.h"

#include "base/types/ObjectRef.h"

#include <mutex>
#include <vector>

namespace Engine {

template <class T, AnimationAdvance::Stage kStage, void (*kStep)(T&)>
class AnimationRunningList {
public:
    AnimationRunningList() = delete;

    static void Add(T& item) {
        static std::once_flag once;
        std::call_once(once, [] {
            AnimationAdvance::SetStage(kStage, [] {
                // A step may enable or disable components: the list is walked as it was.
                auto list = Items();
                for (auto& entry : list)
                    if (entry.alive() && entry->isActiveAndEnabled()) kStep(*entry);
            });
            Loop::AddResetHook([] { Items().clear(); });
        });
        AnimationAdvance::Ensure();
        Items().emplace_back(&item);
    }

    static void Remove(const T& item) {
        std::erase_if(Items(), [&item](const vx::ObjectRef<T>& entry) { return entry.get() == &item; });
    }

private:
    static std::vector<vx::ObjectRef<T>>& Items() {
        static std::vector<vx::ObjectRef<T>> items;
        return items;
    }
};

} // namespace Engine
