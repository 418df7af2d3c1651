#pragma once
// The collections of hints of the help advisor; the player's record keeps which have been shown.
// Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(HintCollections, std::int32_t, (None, 0), (MatchMakingMenu, 1), (RaceSkinSelectionMenu, 2),
              (FortressSelectionMenu, 4), (WeaponsSelectionMenu, 8), (PlayerProfilePanel, 16), (PlayerAccountPanel, 32),
              (BalancePanel, 64), (MissionsPanel, 128), (AudioOptionsPanel, 256), (TutorialFirstMatch, 512),
              (TutorialSecondMatch, 1024), (Arena, 2048), (RecapMenu, 4096), (MainMenuIntro, 8192),
              (MainMenuFriends, 16384), (MainMenuDesigner, 32768), (MainMenuShop, 65536), (MainMenuRanked, 131072),
              (Designer, 262144), (BazaarFortresses, 524288), (BazaarRacesAndWeapons, 1048576), (RateFortress, 2097152),
              (RankedIntro, 4194304), (RankedDetails, 8388608), (WorkshopSelector, 16777216), (ReplayBooth, 33554432),
              (StoreRatings, 67108864), (NotificationOptionsPanel, 134217728));

} // namespace Vexlings::Models
