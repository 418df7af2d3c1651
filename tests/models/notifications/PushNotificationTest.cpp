/*
 * Checks both directions of push notifications: parsing received key and value pairs into the
 * class for their type, and building notifications that compose their texts and write such pairs.
 * Parsing picks the class from the type entry, then reads the entries that class needs, and one
 * bad entry fails it all. The last test feeds a built notification's pairs back into the parser,
 * which ties the two halves together. Between them stand the rules on which device settings let a
 * type through and how long each type lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/errors/Exception.h"
#include "models/notifications/ExpiringMissionNotification.h"
#include "models/notifications/ExpiringPendingMatchNotification.h"
#include "models/notifications/FriendRequestAcceptedNotification.h"
#include "models/notifications/GameInvitationNotification.h"
#include "models/notifications/GenericMessageNotification.h"
#include "models/notifications/PendingTutorialNotification.h"
#include "models/notifications/PushNotification.h"
#include "models/notifications/RandomMatchInvitationNotification.h"
#include "models/notifications/Ranked_SeasonEndedNotification.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::DeviceSettings;
using Data = PushNotification::CustomData;

// The entries shared by the kinds of notification; a test adds those of its own kind. The profile
// is present but empty, which counts as received, unlike a missing one.
Data Common(const std::string& type) {
    return {{"notification_type", type}, {"notification_profile", ""}, {"title", "T"}, {"text", "X"}};
}

// The same type is given as a name, as its number 3 and in small letters, and must lead to the
// same class and values.
TEST(PushNotificationTest, TheTypeIsReadByNameOrNumber) {
    for (const char* type : {"FriendRequestAccepted", "3", "friendrequestaccepted"}) {
        Data data = Common(type);
        data["friend_id"] = "1003";
        const auto notification = PushNotification::Parse(data);
        // Parse returns the base type, so the cast shows which class was chosen. The assertion
        // stops the test before a null pointer is used.
        const auto* accepted = dynamic_cast<FriendRequestAcceptedNotification*>(notification.get());
        ASSERT_NE(accepted, nullptr) << type;
        EXPECT_EQ(accepted->Type, PushNotificationType::FriendRequestAccepted);
        EXPECT_EQ(accepted->FriendId, 1003);
        EXPECT_EQ(accepted->Title, "T");
        EXPECT_EQ(accepted->Text, "X");
        // The default profile belongs to the constructors; a received empty one stays empty.
        EXPECT_EQ(accepted->Profile, "");
    }
    // The two failures differ: 99 can be read as a type value but has no notification, while an
    // unknown name cannot be read at all. A missing type fails like an unknown name.
    EXPECT_THROW(PushNotification::Parse(Common("99")), vx::NotSupportedException);
    EXPECT_THROW(PushNotification::Parse(Common("Teleport")), vx::InvalidOperationException);
    EXPECT_THROW(PushNotification::Parse({{"title", "T"}}), vx::InvalidOperationException);
}

// Starts from pairs that parse, then spoils one entry in a fresh copy each time, so that each
// exception can come from that entry alone.
TEST(PushNotificationTest, MissingOrMalformedKeysFailTheWholeParse) {
    Data invitation = Common("GameInvitation");
    invitation["player_id"] = "1002";
    invitation["match_type"] = "Brawl";
    invitation["new_invitation"] = "true";
    const auto parsed = std::dynamic_pointer_cast<GameInvitationNotification>(PushNotification::Parse(invitation));
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->NewInvitation);
    EXPECT_EQ(parsed->MatchType, MatchType::Brawl);
    EXPECT_EQ(parsed->PlayerId, 1002);

    Data digit = invitation;
    // Numbers will do for the type, but a flag has to be spelled as a word: 1 is not taken for
    // true.
    digit["new_invitation"] = "1";
    EXPECT_THROW(PushNotification::Parse(digit), vx::FormatException);
    Data noTitle = invitation;
    noTitle.erase("title");
    // A missing entry and a malformed one raise different exceptions, so callers can tell them
    // apart.
    EXPECT_THROW(PushNotification::Parse(noTitle), vx::KeyNotFoundException);
    Data noProfile = invitation;
    noProfile.erase("notification_profile");
    EXPECT_THROW(PushNotification::Parse(noProfile), vx::KeyNotFoundException);
    Data badId = invitation;
    badId["player_id"] = "12x";
    EXPECT_THROW(PushNotification::Parse(badId), vx::FormatException);

    Data tutorial = Common("PendingTutorial");
    tutorial["incomplete_step"] = "2";
    EXPECT_EQ(std::dynamic_pointer_cast<PendingTutorialNotification>(PushNotification::Parse(tutorial))->IncompleteStep,
              TutorialStep::SecondStep);
    // 300 is a well-formed number, unlike 12x above, but too large for the step's type, hence an
    // overflow and not a format error.
    tutorial["incomplete_step"] = "300";
    EXPECT_THROW(PushNotification::Parse(tutorial), vx::OverflowException);
}

TEST(PushNotificationTest, SettingsLetKindsThroughAndEachKindHasItsLifetime) {
    // A game invitation is held back when just the vocal setting is on, and passes with the random
    // match setting.
    EXPECT_FALSE(PushNotification::ShouldSend(DeviceSettings::VocalMessages, PushNotificationType::GameInvitation));
    EXPECT_TRUE(PushNotification::ShouldSend(DeviceSettings::RandomMatchNotifications, PushNotificationType::GameInvitation));
    // A generic message depends on no setting, and neither does value 20: both pass with nothing
    // set.
    EXPECT_TRUE(PushNotification::ShouldSend(DeviceSettings::NotSet, PushNotificationType::GenericMessage));
    EXPECT_TRUE(PushNotification::ShouldSend(DeviceSettings::NotSet, static_cast<PushNotificationType>(20)));
    EXPECT_FALSE(PushNotification::ShouldSend(DeviceSettings::FriendRequestNotifications,
                                              PushNotificationType::ExpiringMission));

    EXPECT_EQ(PushNotification::GetTimeToLive(PushNotificationType::GameInvitation), 172800);
    EXPECT_EQ(PushNotification::GetTimeToLive(PushNotificationType::RandomMatchInvitation), 10);
    EXPECT_EQ(PushNotification::GetTimeToLive(PushNotificationType::FreeRaceAvailable), 518400);
    // Value 15 gets the same lifetime as a game invitation.
    EXPECT_EQ(PushNotification::GetTimeToLive(static_cast<PushNotificationType>(15)), 172800);
    EXPECT_EQ(PushNotification::GetTimeToLive(PushNotificationType::PendingTutorial), 1209600);
}

TEST(PushNotificationTest, BuiltNotificationsFillTheirTextsAndCustomData) {
    // The time left is cut down to whole minutes: 119 seconds count as 1 minute, with the singular
    // word. Two full minutes below switch to the plural.
    const ExpiringPendingMatchNotification one("Server", 5034, MatchType::Battle, "Rival", vx::TimeSpan::FromSeconds(119));
    EXPECT_EQ(one.Title, "A Battle against Rival is expiring!");
    EXPECT_EQ(one.Text, "You have 1 minute to make your move, or you'll lose this match");
    const ExpiringPendingMatchNotification two("Server", 5034, MatchType::Battle, "Rival", vx::TimeSpan::FromMinutes(2));
    EXPECT_EQ(two.Text, "You have 2 minutes to make your move, or you'll lose this match");
    // Here the constructor supplies the profile, whereas a parsed notification keeps the empty one
    // it received.
    EXPECT_EQ(two.Profile, "vexlings_main");

    // Both figures are cut down: 0.754 becomes 75%, and 330 minutes, five and a half hours, become
    // 5 hours. The true argument makes it a daily mission.
    const ExpiringMissionNotification mission("Server", 304, true, 0.754, vx::TimeSpan::FromMinutes(330));
    EXPECT_EQ(mission.Title, "A daily mission is about to expire");
    EXPECT_EQ(mission.Text, "and it's 75% completed! 5 hours left");
    // Even an empty notification knows its type and profile, as the default constructor sets both.
    EXPECT_EQ(ExpiringMissionNotification().Type, PushNotificationType::ExpiringMission);
    EXPECT_EQ(ExpiringMissionNotification().Profile, "vexlings_main");

    // The text says Somebody and leaves out the given name; the gender picks the pronoun.
    EXPECT_EQ(RandomMatchInvitationNotification("Someone", Extensions::Gender::Female, 7, MatchmakingType::Arena).Text,
              "Somebody is looking for a fight: challenge her!");
    EXPECT_EQ(Ranked_SeasonEndedNotification("Server", Season::Winter, 2024).Text,
              "Collect your reward for participating in Winter Season 2024");
    // There is no text for the step None, so the constructor itself refuses it.
    EXPECT_THROW(PendingTutorialNotification("Server", TutorialStep::None), vx::NotSupportedException);

    // The last argument is nothing but blanks, and no trace of it may appear in the title or the
    // text.
    const GameInvitationNotification invitation("Rival", 1002, false, MatchType::Skirmish, "  ");
    EXPECT_EQ(invitation.Title, "A friend is ready for Vexlings");
    EXPECT_EQ(invitation.Text, "Rival is now ready. Wanna play?");
    // Enumerations go out as numbers, the type as 0 and Skirmish as 4, and the flag as False with
    // a capital. The parser therefore has to accept these forms as well as the names and the
    // small-letter true used earlier.
    const IPushNotification::UserData expected = {
        {"notification_type", "0"}, {"notification_profile", "vexlings_main"},
        {"title", "A friend is ready for Vexlings"}, {"text", "Rival is now ready. Wanna play?"},
        {"player_id", "1002"}, {"new_invitation", "False"}, {"match_type", "4"},
    };
    EXPECT_EQ(invitation.GetUserData(), expected);
    EXPECT_EQ(invitation.TypeToUpper(), "GAMEINVITATION");
    EXPECT_EQ(invitation.ToString(), "GameInvitation push notification. Sender: Rival | Profile: vexlings_main.");

    // What a builder writes, the device reads back.
    Data written;
    // Copied pair by pair, since the written and the read collections are declared as separate
    // types.
    for (const auto& [key, value] : invitation.GetUserData()) written[key] = value;
    const auto read = std::dynamic_pointer_cast<GameInvitationNotification>(PushNotification::Parse(written));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MatchType, MatchType::Skirmish);
    EXPECT_FALSE(read->NewInvitation);

    const GenericMessageNotification generic("Team", "Hello", "World");
    // A generic message adds nothing to the four common entries.
    EXPECT_EQ(generic.GetUserData().size(), 4u);
}

} // namespace
