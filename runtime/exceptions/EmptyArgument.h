#pragma once
// The unit value of routines that take no argument or give no result.

namespace Vexlings::Game::Utils::Coroutines {

class EmptyArgument {
public:
    // The one shared value passed wherever a routine takes no argument.
    static const EmptyArgument Empty;

    friend constexpr bool operator==(const EmptyArgument&, const EmptyArgument&) noexcept { return true; }
};

inline constexpr EmptyArgument EmptyArgument::Empty{};

} // namespace Vexlings::Game::Utils::Coroutines
