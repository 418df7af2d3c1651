#pragma once
// The text preferences kept on the device; each member's name gives its stored key. The comment after
// a member is the default its readers pass (null and empty read alike: as the empty text).
// AccessToken, IotToken, RefreshToken, Api_SasBlob, DeviceGuid and DevicePassword are credentials and
// live in protected storage.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefString, std::uint8_t,
        FreeRaces_LastShown,                          // null
        VideoRecording_SavePath,                      // null (folder of the last exported video); kept
        Workshop_InvalidFortressesNotificationHistory, // empty
        RaceSkinSelection_LastSelectedSkins,          // empty
        LastOsVersion,                                // empty
        PushNotificationsId,                          // null; authentication group
        AccessToken,                                  // null; authentication group; credential
        IotToken,                                     // null; authentication group; credential
        RefreshToken,                                 // null; authentication group; credential
        PlayerName,                                   // null; authentication group
        DeviceGuid,                                   // null (the device's identity); credential
        Api_SasBlob,                                  // null (blob-storage signature); credential
        Workshop_RecentBlocks,                        // empty
        AppleUserId,                                  // written only
        SpecialOfferStartTime,                        // null
        DevicePassword,                               // null (password of the device-based account); credential
        Data_CacheDigests                             // empty (each static-data cache file's record count and digest)
);

} // namespace Vexlings::Game::Utils
