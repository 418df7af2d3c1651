#pragma once
// The device's search for a random opponent, owned by the lobby client for the whole run: started
// and stopped by the arena and ranked screens, confirmed by the server's acknowledgement handshake,
// ended by the match the server found, which it hands to the match set-up; it also takes up other
// devices' invitations to random matches.

#include "models/match/MatchmakingType.h"

#include "base/types/Event.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class ISuccessFailureHandler;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Models::Proxy::BinaryMessages {
class MatchCreationMessage;
}

namespace Vexlings::Game::ApiProxy {

class MatchmakingSession : public std::enable_shared_from_this<MatchmakingSession> {
public:
    // How long an accepted invitation waits for the server to announce the match, in real seconds.
    static constexpr float kAcceptedInvitationWait = 5.0f;

    // The kind of match searched; none while no search runs.
    std::optional<Models::MatchmakingType> MatchTypeSearched;
    bool IsLookingForMatch() const noexcept { return MatchTypeSearched.has_value(); }

    // Raised once the server took a search, once it confirmed a stop (or a found match ended the
    // search), and each time a found match has been handed to the match set-up.
    vx::Event<> MatchmakingStarted;
    vx::Event<> MatchmakingStopped;
    vx::Event<> MatchFound;

    // Starts a search on the server ("matchmaking/start"); the presence becomes waiting for match
    // making once the server took it. A search already running, or a presence other than the menus
    // or waiting, fails `caller` with the reason and changes nothing.
    void StartLookingForMatch(Models::MatchmakingType matchType, std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> caller);
    // Stops the search on the server ("matchmaking/stop"); it stays marked until the server agrees.
    // Without a search the misuse is logged and `callbacks` hears nothing.
    void StopLookingForMatch(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // Answers the server's handshake ("matchmaking/ack") when it is for the kind searched; a warning
    // otherwise, and no answer.
    void ProcessAckRequest(std::int64_t handshakeId, Models::MatchmakingType matchType,
                           std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // The found match starts through the match set-up (its refusal is thrown on, the search left as
    // it is), then MatchFound; a running search then ends with MatchmakingStopped and the analytics
    // event of the kind searched and the seconds waited.
    void HandleNewMatch(std::shared_ptr<Models::Proxy::BinaryMessages::MatchCreationMessage> matchMessage,
                        std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

    // Ends the search; with `changePlayerStatusToMenu` a player waiting for match making is back
    // in the menus.
    void Reset(bool changePlayerStatusToMenu);
    // Accepts the invitation of device `id` on the server. The handler (a full-screen loading screen
    // when none) succeeds 5 s after the server agreed, to leave time for the match to be announced;
    // a refused acceptance ends the search and reaches the handler.
    void AcceptRandomMatchInvitation(std::int32_t id, Models::MatchmakingType matchType,
                                     std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks);

private:
    // When the server took the search, in unscaled seconds; the wait the analytics event reports.
    double _searchStartedAt = 0.0;
};

} // namespace Vexlings::Game::ApiProxy
