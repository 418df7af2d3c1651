#pragma once
// A screen's insurance against a lost hub push: it polls a REST endpoint at a fixed interval and
// offers the message the endpoint answers to the lobby dispatcher, until a message that satisfies
// it reaches the lobby by any route.

#include "lobby/codec/BinaryMessageType.h"

#include <functional>
#include <limits>
#include <memory>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::ApiProxy {

class RequestParameters;

class MessageAwaiter final : public std::enable_shared_from_this<MessageAwaiter> {
public:
    using MessagePtr = std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>;
    using Check = std::function<bool(const MessagePtr&)>;

    // Satisfied by a message of `awaitedMessageType`. ArgumentNullException "endpointToCall" for
    // no endpoint.
    MessageAwaiter(float queryIntervalInSeconds, std::shared_ptr<RequestParameters> endpointToCall,
                   Models::Proxy::BinaryMessages::BinaryMessageType awaitedMessageType, bool removeOnSceneChange);
    // Satisfied by a message the check accepts; every message without a check.
    MessageAwaiter(float queryIntervalInSeconds, std::shared_ptr<RequestParameters> endpointToCall,
                   Check messageCompliancyCheck, bool removeOnSceneChange);

    // ArgumentNullException "message" for none.
    bool IsAwaitedMessage(const MessagePtr& message) const;
    // Once per frame: calls the endpoint when due, never twice at once; the next call comes one
    // interval after this one has ended, whatever its outcome.
    void CallServerIfNeeded();

    // Dropped just before the current scene is torn down.
    bool RemoveOnSceneChange = false;
    // Unscaled seconds of the next call.
    float NextCallTime() const noexcept { return _nextCallTime; }

private:
    float _queryInterval;
    std::shared_ptr<RequestParameters> _endpointToCall;
    float _nextCallTime = std::numeric_limits<float>::max();
    Check _check;
};

} // namespace Vexlings::Game::ApiProxy
