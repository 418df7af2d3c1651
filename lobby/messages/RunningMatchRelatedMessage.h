#pragma once
// A message about the match being set up or played (its configuration finished, a rematch
// proposed, a surrender, an abort, a re-sync request, the opponent's confirmation, a disqualify
// prompt), and the base of the in-match messages. Its id is the match's; it can be handled only
// for the current match, in the set-up statuses its class allows, and never waits for later.

#include "lobby/MatchSetupStatus.h"
#include "lobby/codec/ILobbyProcessingCompatibilityChecker.h"
#include "lobby/codec/IMatchRelatedMessage.h"
#include "lobby/messages/IdMessage.h"

#include <cstdint>
#include <span>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class RunningMatchRelatedMessage : public IdMessage,
                                   public virtual IMatchRelatedMessage,
                                   public ILobbyProcessingCompatibilityChecker {
public:
    explicit RunningMatchRelatedMessage(BinaryMessageType type, std::int32_t matchId = 0) : IdMessage(type, matchId) {}

    std::int32_t MatchId() const override { return Id; }
    void SetMatchId(std::int32_t value) noexcept { Id = value; }

    // True for the current match in one of CompatibleStatuses (any status when there are none);
    // otherwise false with the reason.
    bool CanBeProcessedNow(std::string& errorMessage) const override;
    bool CanIncompatibleProcessingBePostponed() const override { return false; }
    bool IgnoreConcurrentMessages() const override { return false; }
    // The set-up statuses in which the message may be handled; none: any.
    virtual std::span<const Game::ApiProxy::MatchSetupStatus> CompatibleStatuses() const { return {}; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
