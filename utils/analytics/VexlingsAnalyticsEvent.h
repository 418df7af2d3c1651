/*
 * Declares a one-byte enumeration and no logic; its values are handed to AnalyticsExtensions::Log
 * and LogSingleValue, which turn each into reports.
 */
#pragma once
// The game's analytics events: what callers name when they report what a player did.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

// No entry is given a number of its own, unlike those of AudioCategory, so the order of this list
// is what decides the values.
VX_ENUM(VexlingsAnalyticsEvent, std::uint8_t, LevelUp, FirstInteraction, TutorialStarted, TutorialStepCompleted,
        TutorialCompleted, GemsStoreShown, GemsPurchaseSelected, GemsPurchased, UnlockPanelShown, ItemAcquired,
        ItemConsumed, AdOffer, AdStart, AdComplete, AdSkip, AdRewarded, PushNotificationClick, VocalMessageSent,
        ChatMessageSent, DailyMissionCompleted, WeeklyMissionCompleted, ConnectedWithFacebook, SendFacebookInvite,
        AcceptFacebookInvite, ReplayRecordingCancelled, ReplayRecordingCompleted, GameEnded,
        SpecialMoveDamageToVexlings, SpecialMoveDamageToFortress, WeaponDamageToVexlings, WeaponDamageToFortress,
        VideoBoost, MatchFound, RematchCount, RankChanged, RaceSelected, SkinSelected, WeaponSelected,
        WorkshopTimeSpent, CurrencySpent);

} // namespace Vexlings::Game::Utils
