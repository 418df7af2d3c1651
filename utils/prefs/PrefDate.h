#pragma once
// The date-and-time preferences kept on the device (stored as text to the whole second); each
// member's name gives its stored key. The comment after a member is the default its readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefDate, std::uint8_t,
        StoreRatingsPrompt_NextPrompt,              // local time now plus 5 days, written back when absent
        AccountProtection_LastPasswordAssignPrompt, // the earliest representable date
        MainMenu_LastTipOfTheDayShown               // the earliest representable date
);

} // namespace Vexlings::Game::Utils
