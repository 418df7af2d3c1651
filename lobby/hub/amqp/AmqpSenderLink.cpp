/*
 * Opens a sender link and sends messages as blocking calls. Send converts the hub message to a
 * Proton message on the calling thread, posts it to the core together with a shared SendOperation
 * and waits until that is done. A failure recorded there becomes an AmqpException.
 */
#include "lobby/hub/amqp/AmqpSenderLink.h"

#include "lobby/hub/HubMessage.h"
#include "lobby/hub/amqp/AmqpCore.h"

#include "base/text/Format.h"

#include <proton/binary.hpp>
#include <proton/message.hpp>
#include <proton/message_id.hpp>
#include <proton/scalar.hpp>

namespace Vexlings::Game::IoTHubProxy::Amqp {

namespace {

proton::message ProtonMessageOf(const HubMessage& message) {
    proton::message result;
    if (message.MessageId) result.id(proton::message_id(*message.MessageId));
    if (message.ReplyTo) result.reply_to(*message.ReplyTo);
    // The C++ type given to body picks the AMQP type, string or binary.
    if (message.BodyIsText) result.body(std::string(message.Body.begin(), message.Body.end()));
    else result.body(proton::binary(message.Body.begin(), message.Body.end()));
    if (message.ApplicationProperties)
        for (const auto& property : *message.ApplicationProperties) {
            const std::string& key = property.first;
            // The visit passes on the held alternative itself, so a property keeps its own type;
            // each alternative must convert to a Proton scalar.
            std::visit([&](const auto& held) { result.properties().put(key, proton::scalar(held)); }, property.second);
        }
    return result;
}

} // namespace

AmqpSenderLink::AmqpSenderLink(AmqpSession& session, std::string name, std::string targetAddress, double waitSeconds)
    : AmqpLink(session, std::move(name), std::move(targetAddress)) {
    AmqpCore* core = _core.get();
    const int sessionId = _sessionId;
    const int id = _id;
    const std::string linkName = _name;
    const std::string address = _address;
    if (_core->Post([core, sessionId, id, linkName, address] { core->OpenSender(sessionId, id, linkName, address); }))
        WaitForAttach(waitSeconds);
}

void AmqpSenderLink::Send(const HubMessage& message, double waitSeconds) {
    if (IsClosed()) ThrowClosed("The link is closed");
    // Shared, because after a timeout the core may still hold the operation. A timeout does not
    // withdraw the message either, so sending again can deliver it twice.
    auto operation = std::make_shared<SendOperation>();
    AmqpCore* core = _core.get();
    const int id = _id;
    if (!_core->Post([core, id, outgoing = ProtonMessageOf(message), operation] { core->Send(id, outgoing, operation); }))
        throw AmqpException("amqp:connection:forced", "The connection is closed");
    if (!_core->WaitFor(waitSeconds, [&operation] { return operation->Done; }))
        throw vx::TimeoutException(vx::Format("The peer did not settle the message within {0} s", waitSeconds));
    std::lock_guard lock(_core->mutex);
    if (operation->Failure) throw AmqpException(*operation->Failure);
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
