#pragma once
// The device's search for a random opponent, owned by the lobby client for the whole run. For now
// it takes up other devices' invitations to random matches.

#include "models/match/MatchmakingType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class ISuccessFailureHandler;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::ApiProxy {

class MatchmakingSession : public std::enable_shared_from_this<MatchmakingSession> {
public:
    // How long an accepted invitation waits for the server to announce the match, in real seconds.
    static constexpr float kAcceptedInvitationWait = 5.0f;

    // The kind of match searched; none while no search runs.
    std::optional<Models::MatchmakingType> MatchTypeSearched;
    bool IsLookingForMatch() const noexcept { return MatchTypeSearched.has_value(); }

    // Ends the search; with `changePlayerStatusToMenu` a player waiting for match making is back
    // in the menus.
    void Reset(bool changePlayerStatusToMenu);
    // Accepts the invitation of device `id` on the server. The handler (a full-screen loading screen
    // when none) succeeds 5 s after the server agreed, to leave time for the match to be announced;
    // a refused acceptance ends the search and reaches the handler.
    void AcceptRandomMatchInvitation(std::int32_t id, Models::MatchmakingType matchType,
                                     std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks);
};

} // namespace Vexlings::Game::ApiProxy
