#pragma once
// The settlement of a received delivery, accepted or rejected by the send loop on the link that
// received it. Settlements are retried without a time limit and have no error handler.

#include "lobby/hub/MessageToSend.h"

namespace Vexlings::Game::IoTHubProxy {

class FeedbackToSend final : public MessageToSend {
public:
    // `binaryMessage` may be missing: a delivery whose frame did not decode is settled as well.
    FeedbackToSend(HubMessage iotMessage, std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> binaryMessage)
        : MessageToSend(std::move(binaryMessage), std::move(iotMessage), std::nullopt, nullptr) {}
};

} // namespace Vexlings::Game::IoTHubProxy
