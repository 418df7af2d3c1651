/*
 * Polls one endpoint with a single timer value, _nextCallTime, which is both the due time and the
 * lock against overlapping calls. CallServerIfNeeded raises it out of reach before calling, and
 * the end of the call sets it again. An answer is not tested here but handed to the lobby client
 * like any received message; IsAwaitedMessage is a separate question that leaves the awaiter
 * unchanged.
 */
#include "lobby/MessageAwaiter.h"

#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/codec/IBinaryMessage.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Game::ApiProxy {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;

// The comparison reads the message without a null test of its own; IsAwaitedMessage rejects null
// before it runs the check.
MessageAwaiter::MessageAwaiter(float queryIntervalInSeconds, std::shared_ptr<RequestParameters> endpointToCall,
                               Models::Proxy::BinaryMessages::BinaryMessageType awaitedMessageType, bool removeOnSceneChange)
    : MessageAwaiter(queryIntervalInSeconds, std::move(endpointToCall),
                     Check([awaitedMessageType](const MessagePtr& message) { return message->MessageType() == awaitedMessageType; }),
                     removeOnSceneChange) {}

MessageAwaiter::MessageAwaiter(float queryIntervalInSeconds, std::shared_ptr<RequestParameters> endpointToCall,
                               Check messageCompliancyCheck, bool removeOnSceneChange)
    : RemoveOnSceneChange(removeOnSceneChange), _queryInterval(queryIntervalInSeconds),
      _endpointToCall(std::move(endpointToCall)), _check(std::move(messageCompliancyCheck)) {
    if (!_endpointToCall) throw vx::ArgumentNullException("endpointToCall");
    // The first call waits a full interval: created at 100 with an interval of 5, the awaiter
    // first calls at 105.
    _nextCallTime = Engine::Time::unscaledTime() + _queryInterval;
}

bool MessageAwaiter::IsAwaitedMessage(const MessagePtr& message) const {
    if (!message) throw vx::ArgumentNullException("message");
    return !_check || _check(message);
}

void MessageAwaiter::CallServerIfNeeded() {
    if (Engine::Time::unscaledTime() < _nextCallTime) return;
    // No second call while this one runs.
    _nextCallTime = std::numeric_limits<float>::max();
    Engine::Debug::Log("Message awaiter is calling backend (" + _endpointToCall->Url + ")");
    using Frame = std::vector<std::uint8_t>;
    // The awaiter may be dropped while its call runs. The success handler does not need it, so the
    // message is still delivered; only the rescheduling is skipped.
    const std::weak_ptr<MessageAwaiter> weak = weak_from_this();
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<Frame>>();
    callbacks->AddSuccessWithResultHandler(Battlefield::GUI::Callbacks<Frame>::ResultAction::FromCallable(
        "MessageAwaiter::Answered", [](Frame frame) {
            // An answer without a frame: nothing has happened yet.
            if (frame.empty() || !LobbyClient::IsCurrentlyInstanced()) return;
            LobbyClient::Singleton()->HandleMessageReceived(BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(frame)));
        }));
    // A failure is the REST client's to present, as the endpoint says; the awaiter only tries again.
    callbacks->AddFinallyHandler(Battlefield::GUI::Callbacks<Frame>::Action::FromCallable("MessageAwaiter::Ended", [weak] {
        // Counted from the end of the call: one made at 105 that takes 2 seconds, with an interval
        // of 5, is followed by the next at 112.
        if (const auto self = weak.lock()) self->_nextCallTime = Engine::Time::unscaledTime() + self->_queryInterval;
    }));
    Utils::ExtensionMethods::CallAsync<Frame>(_endpointToCall, callbacks);
}

} // namespace Vexlings::Game::ApiProxy
