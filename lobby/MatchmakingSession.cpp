#include "lobby/MatchmakingSession.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/PlayerStatusTracker.h"
#include "models/match/RandomMatchInvitation.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RestExtensions.h"

namespace Vexlings::Game::ApiProxy {

using Utils::CallbacksExtensions;
using Utils::Coroutines::Async;

void MatchmakingSession::Reset(bool changePlayerStatusToMenu) {
    MatchTypeSearched.reset();
    if (!changePlayerStatusToMenu || !LobbyClient::IsCurrentlyInstanced()) return;
    Models::Proxy::PlayerStatusTracker* presence = LobbyClient::Singleton()->PlayerStatus();
    if (presence && presence->CurrentStatus() == PlayerStatus::WaitingForAutoMatchmaking)
        presence->SetCurrentStatus(PlayerStatus::Menu);
}

void MatchmakingSession::AcceptRandomMatchInvitation(
    std::int32_t id, Models::MatchmakingType matchType,
    std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks) {
    if (!callbacks)
        callbacks = Utils::InterfaceHooks::LoadingScreenFor("Accepting random match invitation..");
    auto accepted = CallbacksExtensions::WrapNew<bool>(callbacks);
    std::weak_ptr<MatchmakingSession> self = weak_from_this();
    accepted->AddSuccessWithResultHandler(
        [self, callbacks](bool) {
            Async::Call(kAcceptedInvitationWait, Async::Action([self, callbacks] {
                            // No match was announced meanwhile: the search this acceptance started ends.
                            if (auto session = self.lock(); session && session->IsLookingForMatch())
                                session->MatchTypeSearched.reset();
                            CallbacksExtensions::Succeed(callbacks);
                        }),
                        Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
        },
        true);
    accepted->AddFailureHandler([self](std::string, std::exception_ptr) {
        if (auto session = self.lock()) session->Reset(true);
    });
    MatchTypeSearched = matchType;
    Utils::ExtensionMethods::CallAsync<bool>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingAccept(),
                                                    Models::RandomMatchInvitation(id, matchType)),
        accepted);
}

} // namespace Vexlings::Game::ApiProxy
