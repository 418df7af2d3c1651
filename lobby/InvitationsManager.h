#pragma once
// The match invitations exchanged with friends while the player is logged in: at most one per
// friend, as the server last told it. The friends scene invites through it, the invitation dialog
// answers through it and follows its changes, and the lobby's invitation messages land in it. It
// registers its own handlers of those messages with the lobby client that owns it.

#include "models/match/MatchInvitation.h"
#include "models/match/MatchInvitationStatus.h"
#include "models/match/MatchType.h"

#include "base/types/Event.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
class InvitationMessage;
} // namespace Vexlings::Models::Proxy::BinaryMessages

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {
class LobbyClient;
}

namespace Vexlings::Models::Proxy {

class InvitationsManager {
public:
    using Handler = std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>>;
    using InvitationPtr = std::shared_ptr<MatchInvitation>;

    // Follows the lobby's connections (the first one loads the invitations the server still holds)
    // and registers the handlers of the invitation and friendship messages with it.
    explicit InvitationsManager(Game::ApiProxy::LobbyClient& lobby);
    ~InvitationsManager();
    InvitationsManager(const InvitationsManager&) = delete;
    InvitationsManager& operator=(const InvitationsManager&) = delete;

    // The stored invitation of the friend; IndexOutOfRangeException "No match invitations exist for
    // player {0}." without one.
    const MatchInvitation& operator[](std::int32_t playerId) const;
    // None without an invitation; an own invitation that may be sent again counts as none from then on.
    MatchInvitationStatus GetInvitationStatus(std::int32_t playerId);
    // Opens the invitation dialog for the friend when an invitation may be sent or answered now;
    // a refusal fails `callbacks` with its text as user message and is thrown on.
    void Invite(const std::shared_ptr<Player>& opponent, MatchType matchType, Handler callbacks);
    // Sends this player's invitation or acceptance (one request serves both), or its refusal; the
    // answer is stored and announced.
    void AnswerToInvitation(bool accepted, std::int32_t playerId, MatchType matchType, Handler callbacks);
    // A friend's invitation or answer (a lobby message or a push notification).
    void HandleInvitationReceived(std::shared_ptr<BinaryMessages::InvitationMessage> invitationMessage, Handler callbacks);
    // A friend declined.
    void HandleDeclinedInvite(std::shared_ptr<BinaryMessages::InvitationMessage> invitationMessage);
    // The invitation's waiting time is over: an own invitation may be sent again at once.
    void SetInvitationAsExpired(std::int32_t playerId);
    // Loads the invitations the server still holds; newer ones received meanwhile stay.
    void InitializePastInvitations();

    // Raised with an invitation stored or changed.
    vx::Event<InvitationPtr> InvitationUpdated;

private:
    using MessagePtr = std::shared_ptr<BinaryMessages::IBinaryMessage>;
    void HandleConnected(bool firstConnection);
    void Store(InvitationPtr invitation);
    void HandleInvitationReceivedMessage(MessagePtr message, Handler callbacks);
    void HandleInvitationDeclinedMessage(MessagePtr message, Handler callbacks);
    void HandleFriendRequestAcceptedMessage(MessagePtr message, Handler callbacks);

    Game::ApiProxy::LobbyClient& _lobby;
    std::map<std::int32_t, InvitationPtr> _invitations;
};

} // namespace Vexlings::Models::Proxy
