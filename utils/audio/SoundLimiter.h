#pragma once
// A cap on overlapping plays of one kind of sound: the callers that should be counted together
// share one limiter, and a play is refused while too many of its kind still sound.

#include "base/types/ObjectRef.h"

#include <vector>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Utils {

class SoundLimiter {
public:
    explicit SoundLimiter(int maxActiveSounds);

    // Whether the clip may play now; a play allowed is counted until the clip's length has passed
    // on the unscaled clock. At most MaxActiveSounds - 1 plays overlap. False for a missing clip.
    bool IsPlayableNow(const vx::ObjectRef<Engine::AudioClip>& clip);

    int MaxActiveSounds() const noexcept { return _maxActiveSounds; }
    int ActiveSounds() const noexcept { return static_cast<int>(_activeSounds.size()); }

private:
    bool TryEnqueueSound(const Engine::AudioClip& clip);
    void RemoveElapsedSounds();

    int _maxActiveSounds;
    // The unscaled times at which the counted plays end.
    std::vector<float> _activeSounds;
};

} // namespace Vexlings::Game::Utils
