#pragma once
// The preferences that hold a value of another enumeration (stored as its integer); each member's
// name gives its stored key. The comment after a member is the type its users store and the default
// their readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefEnum, std::uint8_t,
        News_SelectedFilters,           // NewsCategory (flags, 8-bit): None, written back when absent
        Bazaar_FortressSorting,         // FortressSortingType (8-bit): TopSellers
        Bazaar_FortressCategoryFilters, // FortressCategory (flags, 8-bit): All
        Tutorial_ShownHints,            // Tutorial::TutorialHintIdentifiers (flags, 32-bit): None
        ClientType,                     // ClientType (flags, 32-bit): Undefined; kept
        Friends_LastGameMode            // MatchType (flags, 8-bit): Battle
);

} // namespace Vexlings::Game::Utils
