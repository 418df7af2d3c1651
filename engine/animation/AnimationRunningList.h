#pragma once
// The components one stage of the animation advance drives (animations, animators, particle
// systems): a component joins when enabled and leaves when disabled, and every frame the stage
// moves on each one still alive, active and enabled, in the order they joined. A component whose
// step says it has nothing more to do (a particle system stopped and empty) is set aside, and walked
// again from the frame after it is woken (Wake). An engine reset empties the list.

#include "engine/animation/AnimationAdvance.h"
#include "engine/core/Loop.h"

#include "base/types/ObjectRef.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Engine {

// kStep moves one component on by a frame and tells whether it still has work.
template <class T, AnimationAdvance::Stage kStage, bool (*kStep)(T&)>
class AnimationRunningList {
public:
    AnimationRunningList() = delete;

    static void Add(T& item) {
        static std::once_flag once;
        std::call_once(once, [] {
            AnimationAdvance::SetStage(kStage, &Walk);
            Loop::AddResetHook([] {
                Lists().walked.clear();
                Lists().resting.clear();
            });
        });
        AnimationAdvance::Ensure();
        Lists().walked.push_back({vx::ObjectRef<T>(&item)});
    }

    static void Remove(const T& item) {
        auto& lists = Lists();
        std::erase_if(lists.resting, [&item](const vx::ObjectRef<T>& entry) { return entry.get() == &item; });
        if (!lists.walking) {
            std::erase_if(lists.walked, [&item](const Entry& entry) { return entry.item.get() == &item; });
            return;
        }
        // The walk under way still meets it where it stood, as it would in a copy of the list.
        for (Entry& entry : lists.walked)
            if (entry.item.get() == &item) entry.gone = true;
        lists.compact = true;
    }

    // Takes a component that was set aside back into the walk; nothing for one walked already or
    // not in the list.
    static void Wake(T& item) {
        auto& lists = Lists();
        auto found = std::find_if(lists.resting.begin(), lists.resting.end(),
                                  [&item](const vx::ObjectRef<T>& entry) { return entry.get() == &item; });
        if (found == lists.resting.end()) return;
        lists.resting.erase(found);
        lists.walked.push_back({vx::ObjectRef<T>(&item)});
    }

private:
    struct Entry {
        vx::ObjectRef<T> item;
        // Left the list during the walk (disabled, or set aside): dropped once the walk ends.
        bool gone = false;
        bool resting = false;
    };
    struct State {
        std::vector<Entry> walked;
        std::vector<vx::ObjectRef<T>> resting;
        bool walking = false;
        bool compact = false;
    };
    static State& Lists() {
        static State lists;
        return lists;
    }

    // A step may enable or disable components: the list is walked as it was when the walk began,
    // those joining meanwhile from the next frame on, without a copy of it.
    static void Walk() {
        auto& lists = Lists();
        lists.walking = true;
        const std::size_t count = lists.walked.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed afresh: a step that enables a component may move the list. The list's own
            // reference keeps the component's memory while the entry stays, to the walk's end.
            if (!lists.walked[i].item.alive()) continue;
            T& item = *lists.walked[i].item;
            if (!item.isActiveAndEnabled()) continue;
            if (kStep(item) || lists.walked[i].gone) continue;
            lists.walked[i].gone = true;
            lists.walked[i].resting = true;
            lists.compact = true;
        }
        lists.walking = false;
        if (!lists.compact) return;
        lists.compact = false;
        for (const Entry& entry : lists.walked) {
            if (!entry.resting) continue;
            // Set aside unless it joined again meanwhile.
            const bool walkedStill = std::any_of(lists.walked.begin(), lists.walked.end(), [&entry](const Entry& other) {
                return !other.gone && other.item.get() == entry.item.get();
            });
            if (!walkedStill) lists.resting.push_back(entry.item);
        }
        std::erase_if(lists.walked, [](const Entry& entry) { return entry.gone; });
    }
};

} // namespace Engine
