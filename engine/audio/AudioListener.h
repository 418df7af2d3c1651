#pragma once
// The ears of the scene: its global volume scales everything mixed, and pause holds every source.
// Sounds are not positioned (the game's audio is flat), so the component only marks the listener.

#include "engine/core/Component.h"

namespace Engine {

class AudioListener final : public ComponentBase<AudioListener> {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float value);
    static bool pause();
    static void SetPause(bool value);
};

} // namespace Engine
