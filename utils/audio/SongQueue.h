#pragma once
// A song and the queues that may follow it, each with a weight: when the song ends, the audio player
// draws the next queue in proportion to the weights, so the music wanders through a graph of songs.

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

class SongQueue final : public vx::Object {
public:
    // The queues that may follow, in the order they were added, with their weights.
    using SongQueueCollection = std::vector<std::pair<vx::ObjectRef<SongQueue>, float>>;

    explicit SongQueue(std::string name, vx::ObjectRef<Engine::AudioClip> clip = {})
        : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& name() const { return _name; }
    const vx::ObjectRef<Engine::AudioClip>& Clip() const { return _clip; }
    // Adds (or re-weighs) a queue that may follow this one.
    void AddFollowing(vx::ObjectRef<SongQueue> queue, float weight);
    const SongQueueCollection& FollowingElements() const { return _followingElements; }

    // A following queue drawn by weight with the engine's generator (music is not part of the
    // simulation); none when nothing follows. A weight of 0 or less is logged and still counted.
    vx::ObjectRef<SongQueue> GetNext() const;

private:
    std::string _name;
    vx::ObjectRef<Engine::AudioClip> _clip;
    SongQueueCollection _followingElements;
};

} // namespace Vexlings::Game::Utils
