#pragma once
// The 32-bit integer preferences kept on the device; each member's name gives its stored key. The
// comment after a member is the default its readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefInt, std::uint8_t,
        Bazaar_FortressPriceFilter, // 5
        Workshop_LastEdited,        // neither read nor written; wiped with the others
        Workshop_SelCategory,       // -1 (selected block category id)
        Bazaar_SelectedScene,       // the selector's default element
        Workshop_SelectedScene,     // the selector's default element
        Ranked_LastDisplayedStatus, // 0
        DeviceId,                   // 0 (message-hub device id; authentication group)
        Timezone,                   // 1500, outside every real UTC offset: none reported yet
        LastPlayerId,               // the new player's id, written back when absent; kept
        Bazaar_SelectedPanel,       // the panel selector's default panel (an index, never a scene)
        Workshop_SelectedPanel      // the panel selector's default panel (an index, never a scene)
);

} // namespace Vexlings::Game::Utils
