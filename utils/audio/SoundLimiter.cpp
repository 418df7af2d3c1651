/*
 * Counts plays by their end times on the unscaled clock; elapsed entries are swept only when the
 * list is full, so ActiveSounds may include finished plays.
 */
#include "utils/audio/SoundLimiter.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Utils {

SoundLimiter::SoundLimiter(int maxActiveSounds) : _maxActiveSounds(maxActiveSounds) {
    if (maxActiveSounds > 0) _activeSounds.reserve(static_cast<std::size_t>(maxActiveSounds));
}

bool SoundLimiter::IsPlayableNow(const vx::ObjectRef<Engine::AudioClip>& clip) {
    if (!clip.alive()) return false;
    if (TryEnqueueSound(*clip)) return true;
    RemoveElapsedSounds();
    return TryEnqueueSound(*clip);
}

bool SoundLimiter::TryEnqueueSound(const Engine::AudioClip& clip) {
    // A limit of 4 admits three counted plays; a limit of 1 or less admits none.
    if (static_cast<int>(_activeSounds.size()) >= _maxActiveSounds - 1) return false;
    _activeSounds.push_back(Engine::Time::unscaledTime() + clip.length());
    return true;
}

void SoundLimiter::RemoveElapsedSounds() {
    const float now = Engine::Time::unscaledTime();
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (auto i = _activeSounds.size(); i-- > 0;)
        if (_activeSounds[i] <= now) _activeSounds.erase(_activeSounds.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace Vexlings::Game::Utils
