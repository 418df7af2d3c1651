/*
 * Keeps the weighted links from one song to its possible successors and draws one of them by
 * walking the running total of weights.
 */
#include "utils/audio/SongQueue.h"

#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Vexlings::Game::Utils {

void SongQueue::AddFollowing(vx::ObjectRef<SongQueue> queue, float weight) {
    // A queue is listed once; adding it again replaces its weight and keeps its place.
    for (auto& [following, existing] : _followingElements)
        if (following.get() == queue.get()) {
            existing = weight;
            return;
        }
    _followingElements.emplace_back(std::move(queue), weight);
}

vx::ObjectRef<SongQueue> SongQueue::GetNext() const {
    float sum = 0.0f;
    for (const auto& [queue, weight] : _followingElements) {
        if (weight <= 0.0f)
            Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
                "SongQueue's element probability must be positive! ({0} - collection: {1})", weight, _name)));
        sum += weight;
    }
    // With weights 1 and 3 the draw spans 0 to 4: 2.5 passes the first total, 1, and picks the
    // second queue at 4.
    const float drawn = Engine::Random::Range(0.0f, sum);
    float total = 0.0f;
    for (const auto& [queue, weight] : _followingElements) {
        total += weight;
        if (total >= drawn) return queue;
    }
    return {};
}

} // namespace Vexlings::Game::Utils
