/*
 * Lists the reasons for a reward, in an order other code calculates with.
 */
#pragma once
// Why a reward is given.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

// The five crate causes must stay together and in CrateType order, because
// GetRewardCauseForOpening adds the crate's number to WoodCrateUnlocked.
VX_ENUM(RewardCause, std::uint8_t, MatchWon, MatchLost, DailyMissionCompleted, WeeklyMissionCompleted,
        WoodCrateUnlocked, IronCrateUnlocked, BronzeCrateUnlocked, SilverCrateUnlocked, GoldCrateUnlocked, LevelGained,
        MatchBoostVideoAdWatched, DailyVictory, MissionRepicked, FbFriendInvitedSuccessfully, Purchase, InAppPurchase,
        TutorialFirstStepCompleted, TutorialSecondStepCompleted, FortressesSold, RankedSeasonCompletedWood,
        RankedSeasonCompletedIron, RankedSeasonCompletedBronze, RankedSeasonCompletedSilver, RankedSeasonCompletedGold,
        ManualVideoAdWatched, SpecialOffer);

} // namespace Vexlings::Models
