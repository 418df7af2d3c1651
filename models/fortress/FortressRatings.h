#pragma once
// How players rate a fortress (effectiveness, style, fun: one player's rating or the average) and
// how it fares in matches and sales.

#include <cstdint>
#include <optional>

namespace Vexlings::Models {

class TypeDescriptor;

class FortressRatings {
public:
    std::int32_t FortressId = 0;
    std::optional<std::uint8_t> EffectivenessRating;
    std::optional<std::uint8_t> StyleRating;
    std::optional<std::uint8_t> FunRating;
    std::uint32_t GamesPlayed = 0;
    std::uint32_t GamesWon = 0;
    std::optional<std::int32_t> SoldItemsAmount;

    // Games won out of games played; 0.5 when no game was played.
    float WinPercentage() const noexcept;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
