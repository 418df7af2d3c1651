#pragma once
// A push notification as it travels: a title, a text and a flat dictionary of custom data that
// names its kind and carries what the receiver needs to act on it (the match, the friend, the
// mission). The device only parses received data (Parse); the building side (constructors that
// fill in the texts, the custom data written, the time to live, the device-setting filter) is
// shared with the backend's records.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "models/notifications/IPushNotification.h"
#include "models/notifications/PushNotificationType.h"

namespace Vexlings::Models {

class PushNotification : public IPushNotification {
public:
    using CustomData = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view DEFAULT_PROFILE = "vexlings_main";
    // Remaining hours under which a mission or a pending match counts as expiring.
    static constexpr std::int32_t EXPIRING_MISSIONS_REMAINING_HOURS_THRESHOLD = 6;
    static constexpr std::int32_t EXPIRING_MATCH_REMAINING_HOURS_THRESHOLD = 1;

    static constexpr std::string_view NotificationTypeKey = "notification_type";
    static constexpr std::string_view NotificationProfileKey = "notification_profile";
    static constexpr std::string_view TitleKey = "title";
    static constexpr std::string_view TextKey = "text";

    PushNotificationType Type = PushNotificationType::GameInvitation;
    std::string SenderName;
    std::string Profile;
    std::string Title;
    std::string Text;

    // The typed notification of received custom data. InvalidOperationException without a type or
    // with one that names no kind; the not-supported error for a number outside the kinds; a
    // missing or malformed key fails too. No partial notification is ever returned.
    static std::shared_ptr<PushNotification> Parse(const CustomData& data);

    // Reads the kind's own keys; the base reads "title" and "text".
    virtual void ReadUserData(const CustomData& data);
    // The four common keys, then the kind's own.
    UserData GetUserData() const override;

    std::int32_t TimeToLive() const override { return GetTimeToLive(Type); }
    static std::int32_t GetTimeToLive(PushNotificationType type);
    bool ShouldSendTo(::Vexlings::DeviceSettings deviceSettings) const override { return ShouldSend(deviceSettings, Type); }
    // True when the kind needs no setting or the settings hold the one it needs.
    static bool ShouldSend(::Vexlings::DeviceSettings deviceSettings, PushNotificationType type);

    // The kind's name in upper case.
    std::string TypeToUpper() const;
    // "Sender: {sender} | Profile: {profile}".
    std::string OtherDetails() const;
    // "{type} push notification. {other details}."
    std::string ToString() const;

protected:
    PushNotification() = default;
    // A profile that is empty or only white space becomes DEFAULT_PROFILE.
    PushNotification(PushNotificationType type, std::string senderName, std::string profile);

    virtual void WriteUserData(UserData& data) const {}

    // The value of a key that must be there (KeyNotFoundException otherwise).
    static const std::string& Required(const CustomData& data, std::string_view key);
    // Decimal 32-bit integers; FormatException or OverflowException for other texts.
    static std::int32_t ReadInt32(const CustomData& data, std::string_view key);
    // "True" or "False" in any letter case; FormatException otherwise.
    static bool ReadBoolean(const CustomData& data, std::string_view key);
    static std::string BooleanText(bool value) { return value ? "True" : "False"; }
};

} // namespace Vexlings::Models
