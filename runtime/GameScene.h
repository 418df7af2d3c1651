#pragma once
// The screens of the game. Each value names one engine scene, loaded by the value's name; the
// flags form lets a class name the set of scenes it may live in.

#include "base/types/Enum.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vexlings::Game::Utils {

VX_FLAGS_ENUM(Scene, std::int32_t, (Invalid, 0), (QuarnetSplashScreen, 1), (Loading, 2), (MainMenu, 4), (Arena, 8),
              (RaceSkinSelection, 16), (FortressSelection, 32), (WeaponsSelection, 64), (Battlefield, 128),
              (MatchMakingMenu, 256), (WorkshopSelection, 512), (Workshop, 1024), (Ranked, 2048),
              (BazaarFortresses, 4096), (BazaarRaces, 8192), (BazaarWeapons, 16384), (Maintenance, 32768),
              (ItemDesigner, 65536), (All, -1));

// True when every flag of `value` is among `flags` (Invalid, having none, is always contained).
constexpr bool ContainsAllFlags(Scene flags, Scene value) noexcept {
    return (static_cast<std::uint32_t>(value) & ~static_cast<std::uint32_t>(flags)) == 0;
}

// The value whose name is exactly `name` (case-sensitive, no numbers, no lists); none otherwise.
inline std::optional<Scene> ParseScene(std::string_view name) {
    const auto names = vx::GetNames<Scene>();
    const auto values = vx::GetValues<Scene>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return values[i];
    return std::nullopt;
}

} // namespace Vexlings::Game::Utils
