#pragma once
// One feat to celebrate: its kind, the side credited with it, and how it shows and sounds.

#include "battle/entities/TauntType.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {

class Opponent;

class EnqueuedTaunt {
public:
    EnqueuedTaunt(TauntType type, vx::ObjectRef<Opponent> responsible, std::string message, Engine::Color color,
                  vx::ObjectRef<Engine::AudioClip> sound);
    ~EnqueuedTaunt();
    EnqueuedTaunt(const EnqueuedTaunt&) = delete;
    EnqueuedTaunt& operator=(const EnqueuedTaunt&) = delete;

    TauntType Type;
    vx::ObjectRef<Opponent> Responsible;
    std::string Message;
    Engine::Color Color;
    // None when the type has no sound of its own.
    vx::ObjectRef<Engine::AudioClip> Sound;
};

} // namespace Vexlings::Game::Battlefield::Core
