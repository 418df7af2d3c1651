/*
 * Turns received custom data into a typed notification and a notification back into custom data.
 * Parse finds the type, creates an empty object of that kind, sets its type and profile and lets
 * the virtual ReadUserData fill in the rest. GetUserData goes the other way, writing the common
 * entries before WriteUserData adds those of the kind. Two tables keyed by type decide how long a
 * notification lives and which device setting lets it through.
 */
#include "models/notifications/PushNotification.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "runtime/ValueHelpers.h"
#include "models/notifications/BazaarFortressRetiredNotification.h"
#include "models/notifications/ExpiringMissionNotification.h"
#include "models/notifications/ExpiringPendingMatchNotification.h"
#include "models/notifications/FreeRaceAvailableNotification.h"
#include "models/notifications/FriendRequestAcceptedNotification.h"
#include "models/notifications/FriendRequestReceivedNotification.h"
#include "models/notifications/GameInvitationNotification.h"
#include "models/notifications/GenericMessageNotification.h"
#include "models/notifications/MatchResumedNotification.h"
#include "models/notifications/NewVersionAvailableNotification.h"
#include "models/notifications/PendingTutorialNotification.h"
#include "models/notifications/RandomMatchInvitationNotification.h"
#include "models/notifications/RankedMatchInvitationNotification.h"
#include "models/notifications/Ranked_SeasonEndedNotification.h"
#include "models/notifications/Ranked_SeasonStartedNotification.h"

namespace Vexlings::Models {

namespace {

using ::Vexlings::DeviceSettings;

// Maps a type to an empty object of its class for Parse to fill. A new kind needs a case here, or
// receiving it throws. With no default label, compilers that check switches over enums can warn
// about the missing case.
std::shared_ptr<PushNotification> Create(PushNotificationType type) {
    switch (type) {
    case PushNotificationType::GameInvitation: return std::make_shared<GameInvitationNotification>();
    case PushNotificationType::MatchResumed: return std::make_shared<MatchResumedNotification>();
    case PushNotificationType::FriendRequestReceived: return std::make_shared<FriendRequestReceivedNotification>();
    case PushNotificationType::FriendRequestAccepted: return std::make_shared<FriendRequestAcceptedNotification>();
    case PushNotificationType::RandomMatchInvitation: return std::make_shared<RandomMatchInvitationNotification>();
    case PushNotificationType::Ranked_SeasonEnded: return std::make_shared<Ranked_SeasonEndedNotification>();
    case PushNotificationType::RankedMatchInvitation: return std::make_shared<RankedMatchInvitationNotification>();
    case PushNotificationType::BazaarFortressRetired: return std::make_shared<BazaarFortressRetiredNotification>();
    case PushNotificationType::NewVersionAvailable: return std::make_shared<NewVersionAvailableNotification>();
    case PushNotificationType::ExpiringPendingMatch: return std::make_shared<ExpiringPendingMatchNotification>();
    case PushNotificationType::ExpiringMission: return std::make_shared<ExpiringMissionNotification>();
    case PushNotificationType::FreeRaceAvailable: return std::make_shared<FreeRaceAvailableNotification>();
    case PushNotificationType::Ranked_SeasonStarted: return std::make_shared<Ranked_SeasonStartedNotification>();
    case PushNotificationType::PendingTutorial: return std::make_shared<PendingTutorialNotification>();
    case PushNotificationType::GenericMessage: return std::make_shared<GenericMessageNotification>();
    }
    // Reached for a number that matches no kind, such as 200, since the enum's byte can hold more
    // values than the fifteen listed.
    throw Extensions::ExtensionMethods::ThrowNotSupportedException(type);
}

// True for empty text as well, because all_of over no characters is true. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char may hold.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

// The blank test reads profile before the move can empty it. A profile with any visible character
// is kept as it is, surrounding spaces included.
PushNotification::PushNotification(PushNotificationType type, std::string senderName, std::string profile)
    : Type(type), SenderName(std::move(senderName)),
      Profile(IsBlank(profile) ? std::string(DEFAULT_PROFILE) : std::move(profile)) {}

// Fails with an exception at the first problem, so the caller gets either a completely read
// notification or none.
std::shared_ptr<PushNotification> PushNotification::Parse(const CustomData& data) {
    const auto type = data.find(NotificationTypeKey);
    if (type == data.end())
        throw vx::InvalidOperationException("Received notification doesn't specify any NotificationType");
    PushNotificationType parsed{};
    if (!vx::TryParseEnum(type->second, parsed, true))
        throw vx::InvalidOperationException("Unable to determine correct Push Notification Type based on '" +
                                            type->second + "' value.");
    std::shared_ptr<PushNotification> notification = Create(parsed);
    // A default-built object has Type GameInvitation whatever its class. Without this line a
    // parsed MatchResumed would be written back, filtered and printed as a game invitation.
    notification->Type = parsed;
    // Taken as received: the replacement of a blank profile by DEFAULT_PROFILE happens only in the
    // constructor.
    notification->Profile = Required(data, NotificationProfileKey);
    notification->ReadUserData(data);
    return notification;
}

// Overrides call this first and then read their own keys; kinds without extra keys use it
// unchanged.
void PushNotification::ReadUserData(const CustomData& data) {
    Title = Required(data, TitleKey);
    Text = Required(data, TextKey);
}

IPushNotification::UserData PushNotification::GetUserData() const {
    // The type is written as decimal digits, so GenericMessage becomes "14". SenderName is not
    // among the common entries.
    UserData data = {
        {std::string(NotificationTypeKey), std::to_string(vx::ToUnderlying(Type))},
        {std::string(NotificationProfileKey), Profile},
        {std::string(TitleKey), Title},
        {std::string(TextKey), Text},
    };
    // Kinds that add nothing inherit the empty base version, and the result then has just these
    // four entries.
    WriteUserData(data);
    return data;
}

std::int32_t PushNotification::GetTimeToLive(PushNotificationType type) {
    switch (type) {
    case PushNotificationType::RandomMatchInvitation:
    // Ten seconds: an invitation from a player looking for a match now is useless soon after.
    case PushNotificationType::RankedMatchInvitation: return 10;
    case PushNotificationType::ExpiringPendingMatch: return 3600;
    // 21600 seconds are six hours and the 3600 above are one hour, the same spans as the two
    // EXPIRING thresholds in the header. Keep each pair in step when changing one.
    case PushNotificationType::ExpiringMission: return 21600;
    case PushNotificationType::FreeRaceAvailable: return 518400;
    case PushNotificationType::FriendRequestReceived:
    case PushNotificationType::FriendRequestAccepted:
    case PushNotificationType::BazaarFortressRetired:
    case PushNotificationType::NewVersionAvailable:
    case PushNotificationType::PendingTutorial:
    // Fourteen days, the longest time in this table.
    case PushNotificationType::GenericMessage: return 1209600;
    // Two days for the invitations and season news, and for any kind added later.
    default: return 172800;
    }
}

// First finds the setting that the type depends on, then tests it in the device's flags.
bool PushNotification::ShouldSend(DeviceSettings deviceSettings, PushNotificationType type) {
    DeviceSettings required = DeviceSettings::NotSet;
    switch (type) {
    case PushNotificationType::FriendRequestReceived:
    case PushNotificationType::FriendRequestAccepted: required = DeviceSettings::FriendRequestNotifications; break;
    case PushNotificationType::Ranked_SeasonEnded:
    case PushNotificationType::Ranked_SeasonStarted: required = DeviceSettings::RankedSeasonNotifications; break;
    case PushNotificationType::NewVersionAvailable:
    case PushNotificationType::FreeRaceAvailable: required = DeviceSettings::NewGameContentNotifications; break;
    case PushNotificationType::ExpiringPendingMatch:
    case PushNotificationType::ExpiringMission: required = DeviceSettings::ExpiringMatchesAndMissions; break;
    case PushNotificationType::GameInvitation:
    case PushNotificationType::MatchResumed:
    case PushNotificationType::RandomMatchInvitation:
    // This setting also governs game invitations from friends and resumed matches, not just random
    // ones.
    case PushNotificationType::RankedMatchInvitation: required = DeviceSettings::RandomMatchNotifications; break;
    // BazaarFortressRetired, PendingTutorial and GenericMessage end up here and go out whatever
    // the settings are. So does a new type until it gets a case above.
    default: return true;
    }
    return vx::HasFlag(deviceSettings, required);
}

std::string PushNotification::TypeToUpper() const {
    // Format yields the enumerator's name, so GameInvitation becomes "GAMEINVITATION".
    std::string name = vx::Format("{0}", Type);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

std::string PushNotification::OtherDetails() const { return "Sender: " + SenderName + " | Profile: " + Profile; }

std::string PushNotification::ToString() const {
    // A game invitation from Ann with the default profile gives "GameInvitation push notification.
    // Sender: Ann | Profile: vexlings_main."
    return vx::Format("{0} push notification. {1}.", Type, OtherDetails());
}

// Returns a reference into data, valid only while that map keeps the entry. The map's std::less<>
// comparator allows the lookup by string_view without building a string.
const std::string& PushNotification::Required(const CustomData& data, std::string_view key) {
    const auto found = data.find(key);
    if (found == data.end())
        throw vx::KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return found->second;
}

std::int32_t PushNotification::ReadInt32(const CustomData& data, std::string_view key) {
    return vx::Parse<std::int32_t>(Required(data, key));
}

bool PushNotification::ReadBoolean(const CustomData& data, std::string_view key) {
    // Compares a lower-case copy, so "TRUE" and the "True" of BooleanText both pass, while "1" or
    // " true" with its space throws.
    const std::string value = Lower(Required(data, key));
    if (value == "true") return true;
    if (value == "false") return false;
    // Fetches the value again to quote it in its received spelling and not in lower case.
    throw vx::FormatException("String '" + Required(data, key) + "' was not recognized as a valid Boolean.");
}

} // namespace Vexlings::Models
