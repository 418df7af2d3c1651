/*
 * Builds a taunt entry, moving the references and the text into their members.
 */
#include "battle/entities/taunts/EnqueuedTaunt.h"

#include "battle/core/Opponent.h"

namespace Vexlings::Game::Battlefield::Core {

EnqueuedTaunt::EnqueuedTaunt(TauntType type, vx::ObjectRef<Opponent> responsible, std::string message, Engine::Color color,
                             vx::ObjectRef<Engine::AudioClip> sound)
    : Type(type), Responsible(std::move(responsible)), Message(std::move(message)), Color(color), Sound(std::move(sound)) {}

// Defined here, where Opponent is a complete type; the header only forward-declares it.
EnqueuedTaunt::~EnqueuedTaunt() = default;

} // namespace Vexlings::Game::Battlefield::Core
