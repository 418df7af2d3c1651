#pragma once
// Whether the battle scene shows a replay rather than a live match: the replay booth registers itself
// here for as long as it lives, so that the floors below the battle (the match log, the audio player,
// the bundle loader) can tell without knowing the booth.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield {

class ReplayMode {
public:
    // The registered booth exists and has not been destroyed.
    static bool IsActive() noexcept { return _booth.alive() && !_booth->IsDestroyed(); }
    static void Register(Engine::Component& booth) { _booth = vx::ObjectRef<Engine::Component>(&booth); }
    // Only the registered booth can take itself off.
    static void Unregister(const Engine::Component& booth) {
        if (_booth.get() == &booth) _booth.reset();
    }

private:
    static inline vx::ObjectRef<Engine::Component> _booth;
};

} // namespace Vexlings::Game::Battlefield
