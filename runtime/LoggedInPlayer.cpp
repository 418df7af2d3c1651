/*
 * One function-local slot backs every accessor, so whichever is called first also arranges for the
 * player to be cleared at the engine's reset.
 */
#include "runtime/LoggedInPlayer.h"

#include "engine/core/Loop.h"

#include <utility>

namespace Vexlings::Game::Utils {

namespace {

std::shared_ptr<Models::PlayerFull>& Slot() {
    static std::shared_ptr<Models::PlayerFull> player;
    // A static's initializer runs once, so the hook is added once however often the slot is read.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] { player.reset(); }), true);
    (void)resetHooked;
    return player;
}

} // namespace

std::shared_ptr<Models::PlayerFull> LoggedInPlayer::Get() { return Slot(); }

bool LoggedInPlayer::IsSet() { return Slot() != nullptr; }

void LoggedInPlayer::Set(std::shared_ptr<Models::PlayerFull> player) { Slot() = std::move(player); }

} // namespace Vexlings::Game::Utils
