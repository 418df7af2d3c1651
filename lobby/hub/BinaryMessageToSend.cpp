/*
 * Packs a binary message into a hub message, its frame as the body and a property marking its
 * kind, and hands both to the base class.
 */
#include "lobby/hub/BinaryMessageToSend.h"

#include "lobby/codec/BinaryMessagesExtensions.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::IoTHubProxy {

namespace {

HubMessage FrameOf(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& binaryMessage) {
    if (!binaryMessage) throw vx::ArgumentNullException("binaryMessage");
    HubMessage message;
    message.Body = Models::Proxy::BinaryMessages::BinaryMessagesExtensions::ToBytes(binaryMessage.get());
    // The properties must exist before the entry below is set.
    message.ApplicationProperties.emplace();
    (*message.ApplicationProperties)["messageType"] = std::string("binarymessage");
    return message;
}

} // namespace

// The message is passed on by copy: arguments have no fixed evaluation order, so a move could
// empty it before FrameOf reads it.
BinaryMessageToSend::BinaryMessageToSend(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> binaryMessage,
                                         std::optional<double> timeoutSeconds, ErrorAction errorHandler)
    : MessageToSend(binaryMessage, FrameOf(binaryMessage), timeoutSeconds, std::move(errorHandler)) {}

} // namespace Vexlings::Game::IoTHubProxy
