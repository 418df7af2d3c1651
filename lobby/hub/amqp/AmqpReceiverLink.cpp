/*
 * Takes entries from the core's inbox for this link and settles them through the core. Receive
 * stamps each message it returns with the core, the link id and the delivery id. Accept, Reject
 * and Release share Settle, which checks that stamp before it asks the core to act.
 */
#include "lobby/hub/amqp/AmqpReceiverLink.h"

#include "lobby/hub/HubMessage.h"
#include "lobby/hub/HubThread.h"
#include "lobby/hub/amqp/AmqpCore.h"

namespace Vexlings::Game::IoTHubProxy::Amqp {

AmqpReceiverLink::AmqpReceiverLink(AmqpSession& session, std::string name, std::string sourceAddress, double waitSeconds)
    : AmqpLink(session, std::move(name), std::move(sourceAddress)) {
    AmqpCore* core = _core.get();
    const int sessionId = _sessionId;
    const int id = _id;
    const std::string linkName = _name;
    const std::string address = _address;
    // The work captures copies of the ids and names, not the link object, so it does not depend on
    // that object's lifetime.
    if (_core->Post([core, sessionId, id, linkName, address] { core->OpenReceiver(sessionId, id, linkName, address); }))
        WaitForAttach(waitSeconds);
}

std::optional<HubMessage> AmqpReceiverLink::Receive(double waitSeconds) {
    AmqpCore* core = _core.get();
    const int id = _id;
    ReceivedEntry entry;
    {
        std::unique_lock lock(core->mutex);
        const auto& state = core->endpoints.at(id);
        auto& inbox = core->inboxes[id];
        const bool ready = HubThread::WaitFor(lock, core->changed, waitSeconds,
                                              [&] { return state->Closed || state->Detaching || !inbox.empty(); });
        if (!ready) return std::nullopt;
        // What came before the link closed goes out again on the next one: the hub had it unsettled.
        if (state->Closed || state->Detaching) {
            // ThrowClosed locks the same mutex, so it has to be free first.
            lock.unlock();
            ThrowClosed(state->Closed ? "The link is closed" : "The link is detaching");
        }
        entry = std::move(inbox.front());
        inbox.pop_front();
    }
    if (!entry.Malformed.empty()) {
        const std::uint64_t delivery = entry.DeliveryId;
        // Posted without a wait: the caller gets the decode error at once.
        core->Post([core, delivery] { core->Settle(delivery, AmqpCore::Settlement::Reject); });
        throw AmqpException("amqp:decode-error", entry.Malformed);
    }
    auto state = std::make_shared<DeliveryState>();
    state->Core = _core;
    state->LinkId = _id;
    state->DeliveryId = entry.DeliveryId;
    entry.Message.Delivery = std::move(state);
    return std::move(entry.Message);
}

void AmqpReceiverLink::Accept(const HubMessage& message) { Settle(message, static_cast<int>(AmqpCore::Settlement::Accept)); }
void AmqpReceiverLink::Reject(const HubMessage& message) { Settle(message, static_cast<int>(AmqpCore::Settlement::Reject)); }
void AmqpReceiverLink::Release(const HubMessage& message) {
    Settle(message, static_cast<int>(AmqpCore::Settlement::Release));
}

// The kind travels as an int because the header only sees AmqpCore forward-declared and cannot
// name its nested enum.
void AmqpReceiverLink::Settle(const HubMessage& message, int settlement) {
    const auto& delivery = message.Delivery;
    // The link id alone is not enough, since ids belong to one core: a message from link 3 of an
    // earlier connection would pass for one of link 3 here. An expired core locks to null and
    // never equals this one.
    if (!delivery || delivery->LinkId != _id || delivery->Core.lock() != _core)
        throw vx::InvalidOperationException("Message was not received by this link");
    if (IsClosed()) ThrowClosed("The link is closed");
    AmqpCore* core = _core.get();
    const std::uint64_t id = delivery->DeliveryId;
    const auto kind = static_cast<AmqpCore::Settlement>(settlement);
    // The work may still run after a wait that ended with the connection: it writes a result it owns.
    auto settled = std::make_shared<bool>(false);
    if (!_core->Run(60.0, [core, id, kind, settled] { *settled = core->Settle(id, kind); }))
        throw AmqpException("amqp:connection:forced", "The connection is closed");
    if (!*settled) throw vx::InvalidOperationException("The delivery was settled already");
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
