#pragma once
// One entry of the hub client's send loop: a message to send, or a received delivery to accept or
// reject. A failed attempt is retried after a growing wait, until the entry's time limit (none for
// settlements), when its error handler is told and the entry given up.

#include "lobby/hub/HubMessage.h"
#include "lobby/hub/SendType.h"

#include "base/time/DateTime.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::IoTHubProxy {

class MessageToSend {
public:
    // The longest wait between two attempts, in seconds.
    static constexpr double MAX_WAIT = 15.0;
    using ErrorAction = std::function<void(MessageToSend& entry, std::exception_ptr error)>;

    virtual ~MessageToSend() = default;

    // The message concerned, for the logs and the error handler; none for a delivery whose frame did
    // not decode.
    std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> BinaryMessage;
    // The AMQP message to send, or the received one to settle.
    HubMessage IoTMessage;
    // Told when the entry is given up; may be missing.
    ErrorAction ErrorHandler;

    // The next attempt's time has come (the engine's date).
    bool IsReadyToBeSent() const;
    // Records a failed attempt and sets the next one: at once after the first failure, then
    // min((r x 0.4 + 0.8) x 2^n, 15) s later (r in [0, 1)). True while that is before the time limit;
    // otherwise tells the error handler and gives false.
    bool ShallBeTriedAgain(std::exception_ptr sendingException, SendType sendType);

    std::uint8_t AttemptsCount() const noexcept { return _attemptsCount; }
    const vx::DateTime& NextRetryTime() const noexcept { return _nextRetryTime; }
    // The message's description for the logs.
    std::string Description() const;

protected:
    MessageToSend(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> binaryMessage, HubMessage iotMessage,
                  std::optional<double> timeoutSeconds, ErrorAction errorHandler);

private:
    // A number in [0, 1) from the one generator all entries share.
    static double NextRandom();

    std::uint8_t _attemptsCount = 0;
    vx::DateTime _nextRetryTime;
    vx::DateTime _timeLimit;
};

} // namespace Vexlings::Game::IoTHubProxy
