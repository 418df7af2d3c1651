#pragma once
// The on/off preferences kept on the device; each member's name gives its stored key. The comment
// after a member is the default its readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefBool, std::uint8_t,
        News_ShowUnreadOnly,                       // false
        Workshop_LeftHanded,                       // false
        Ranked_AutomaticSearching,                 // written only
        WeaponsSelection_UseGridView,              // false
        FortressSelection_FavoritesOnly,           // false
        Battlefield_ShowDetailedIngameMissionRecap // true
);

} // namespace Vexlings::Game::Utils
