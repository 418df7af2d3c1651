#pragma once
// Keeps its object invisible for a while after it wakes, then fades it in.

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::GUI {

class FadeInAfter : public Engine::ComponentBase<FadeInAfter> {
public:
    // Seconds of real time before the fade, and the fade's length.
    float _delay = 3.0f;
    float _fadeInDuration = 1.5f;

    template <class V>
    static void Fields(V& v) {
        v.Value("Delay", &FadeInAfter::_delay);
        v.Value("FadeInDuration", &FadeInAfter::_fadeInDuration);
    }

    FadeInAfter() = default;

    void Awake() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
