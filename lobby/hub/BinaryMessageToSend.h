#pragma once
// An outgoing hub message: the frame of a binary message as a data body, with the application
// property "messageType" = "binarymessage". The client's own events go to the server by REST
// instead; the send loop serves this kind all the same.

#include "lobby/hub/MessageToSend.h"

namespace Vexlings::Game::IoTHubProxy {

class BinaryMessageToSend final : public MessageToSend {
public:
    // ArgumentNullException "binaryMessage" for none.
    BinaryMessageToSend(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> binaryMessage,
                        std::optional<double> timeoutSeconds, ErrorAction errorHandler);
};

} // namespace Vexlings::Game::IoTHubProxy
