/*
 * Decides whether a message tied to a match may be handled at this moment. It compares the
 * message's match id with the current one in MatchSetup, then looks for the set-up status in the
 * list from CompatibleStatuses, and leaves the reason for a refusal in the caller's string.
 */
#include "lobby/messages/RunningMatchRelatedMessage.h"

#include "lobby/MatchSetup.h"

#include "base/text/Format.h"

#include <algorithm>

namespace Vexlings::Models::Proxy::BinaryMessages {

bool RunningMatchRelatedMessage::CanBeProcessedNow(std::string& errorMessage) const {
    using Game::ApiProxy::MatchSetup;
    // Cleared first, so that a reason left from an earlier call cannot accompany a true result.
    errorMessage.clear();
    const auto current = MatchSetup::Id();
    if (current && *current == MatchId()) {
        const auto statuses = CompatibleStatuses();
        if (statuses.empty()) return true;
        const auto status = MatchSetup::Status();
        if (std::find(statuses.begin(), statuses.end(), status) != statuses.end()) return true;
        errorMessage = vx::Format("Server just sent a {0} message for match {1}, but current match status is {2}.",
                                  MessageType(), MatchId(), status);
        return false;
    }
    errorMessage = vx::Format("Server just sent a {0} message for match {1}, but current match being played is {2}.",
                              MessageType(), MatchId(), current ? vx::Format("{0}", *current) : std::string("null"));
    return false;
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
