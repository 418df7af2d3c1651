#pragma once
// The stretches of the engine's frame loop that the game's code is bound to. The current phase is
// always exactly one value; the flags form lets callers name a set of phases.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_FLAGS_ENUM(ExecutionCycle, std::uint8_t, (Unknown, 1), (Update, 2), (LateUpdate, 4), (FixedUpdate, 8),
              (CoroutinesAndAnimation, 16), (PhysicWorldUpdates, 32));

// True when the two sets share at least one phase.
constexpr bool HasAnyFlag(ExecutionCycle value, ExecutionCycle flags) noexcept {
    return static_cast<std::uint8_t>(value & flags) != 0;
}

// True when the value names exactly one declared phase (what the current phase can ever be).
constexpr bool IsSinglePhase(ExecutionCycle value) noexcept {
    const auto bits = static_cast<unsigned>(value);
    return bits != 0 && (bits & (bits - 1)) == 0 && bits <= static_cast<unsigned>(ExecutionCycle::PhysicWorldUpdates);
}

} // namespace Vexlings::Game::Utils
