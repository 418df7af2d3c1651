/*
 * Holds the retry clock of one queued hub operation. A new entry is ready at once and its deadline
 * is fixed then; each failure goes through ShallBeTriedAgain, which either moves the next
 * attempt's time, read by IsReadyToBeSent, or gives the entry up. Count and times belong to the
 * entry, while the random generator is shared by all entries.
 */
#include "lobby/hub/MessageToSend.h"

#include "lobby/codec/IBinaryMessage.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace Vexlings::Game::IoTHubProxy {

MessageToSend::MessageToSend(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> binaryMessage,
                             HubMessage iotMessage, std::optional<double> timeoutSeconds, ErrorAction errorHandler)
    : BinaryMessage(std::move(binaryMessage)), IoTMessage(std::move(iotMessage)), ErrorHandler(std::move(errorHandler)),
      _nextRetryTime(Engine::Clock::UtcNow()),
      _timeLimit(timeoutSeconds ? _nextRetryTime.AddSeconds(*timeoutSeconds) : vx::DateTime::MaxValue) {}

bool MessageToSend::IsReadyToBeSent() const { return _nextRetryTime <= Engine::Clock::UtcNow(); }

double MessageToSend::NextRandom() {
    static std::mutex mutex;
    // Each draw changes the generator's state, so entries on different threads need the lock.
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

std::string MessageToSend::Description() const {
    if (BinaryMessage) return BinaryMessage->ToString();
    return vx::Format("an undecoded message ({0})", IoTMessage.MessageId.value_or("no id"));
}

bool MessageToSend::ShallBeTriedAgain(std::exception_ptr sendingException, SendType sendType) {
    // The count stops at 255, because one more step would wrap the byte to 0 and bring back the
    // short waits.
    if (_attemptsCount < 255) ++_attemptsCount;
    const int attempts = _attemptsCount;
    // The second failure waits 3.2 to 4.8 s, the third 6.4 to 9.6 s, the fourth 12.8 to 15 s, and
    // later ones 15 s.
    const double wait = attempts <= 1 ? 0.0 : std::min((NextRandom() * 0.4 + 0.8) * std::pow(2.0, attempts), MAX_WAIT);
    const vx::DateTime now = Engine::Clock::UtcNow();
    _nextRetryTime = wait > 0.0 ? now.AddSeconds(wait) : now;
    if (_nextRetryTime < _timeLimit) {
        Engine::Debug::LogWarning(
            vx::Format("Failed to send an IoT {4} message. Attempts: {0}. Next retry in {1} seconds. Message: {2}. Exception: {3}",
                       attempts, wait, Description(), vx::ExceptionMessage(sendingException), sendType));
        return true;
    }
    Engine::Debug::LogError(vx::Format("Failed to send an IoT message, and timeout has elapsed. Attempts: {0}. Message: {1}. Exception: {2}",
                                       attempts, Description(), vx::ExceptionMessage(sendingException)));
    // An exception from the handler is logged and dropped, so the caller still gets false.
    try {
        if (ErrorHandler) ErrorHandler(*this, sendingException);
    } catch (...) {
        Engine::Debug::LogError(vx::Format("Unable to properly handle message sending error. Exception: {0}",
                                           vx::DescribeException(std::current_exception())));
    }
    return false;
}

} // namespace Vexlings::Game::IoTHubProxy
