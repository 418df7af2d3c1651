/*
 * Builds, reads and writes a game invitation. The constructor picks one of two wordings;
 * ReadUserData and WriteUserData carry the player id, the new-invitation flag and the match type
 * through the custom data under the same three keys.
 */
#include "models/notifications/GameInvitationNotification.h"

#include "base/errors/Exception.h"

namespace Vexlings::Models {

GameInvitationNotification::GameInvitationNotification(std::string senderName, std::int32_t playerId,
                                                       bool newInvitation, Models::MatchType matchType,
                                                       std::string profile)
    : PushNotification(PushNotificationType::GameInvitation, std::move(senderName), std::move(profile)),
      PlayerId(playerId), NewInvitation(newInvitation), MatchType(matchType) {
    if (NewInvitation) {
        Title = "A friend wanna play Vexlings";
        Text = "Do you want to play with " + SenderName + "?";
    } else {
        Title = "A friend is ready for Vexlings";
        Text = SenderName + " is now ready. Wanna play?";
    }
}

void GameInvitationNotification::ReadUserData(const CustomData& data) {
    // The base call sets Title and Text, so a received notification shows the sender's wording and
    // not the constructor's.
    PushNotification::ReadUserData(data);
    PlayerId = ReadInt32(data, "player_id");
    NewInvitation = ReadBoolean(data, "new_invitation");
    const std::string& matchType = Required(data, "match_type");
    // A text that names no match type ends the read with an exception, so Parse returns nothing.
    if (!vx::TryParseEnum(matchType, MatchType, true))
        throw vx::FormatException("'" + matchType + "' is not a match type");
}

void GameInvitationNotification::WriteUserData(UserData& data) const {
    data.emplace_back("player_id", std::to_string(PlayerId));
    data.emplace_back("new_invitation", BooleanText(NewInvitation));
    // The match type travels as its number, not its name.
    data.emplace_back("match_type", std::to_string(vx::ToUnderlying(MatchType)));
}

} // namespace Vexlings::Models
