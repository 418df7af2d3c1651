/*
 * Keeps no flags of its own: the constructor registers an endpoint with the shared core, and the
 * state queries look it up by id under the core's mutex. Changes go the other way, as work posted
 * to the core and followed by a wait on the endpoint's flags. A derived link posts its own open
 * request first and then calls WaitForAttach.
 */
#include "lobby/hub/amqp/AmqpLink.h"

#include "lobby/hub/amqp/AmqpCore.h"
#include "lobby/hub/amqp/AmqpSession.h"

#include "base/text/Format.h"

namespace Vexlings::Game::IoTHubProxy::Amqp {

AmqpLink::AmqpLink(AmqpSession& session, std::string name, std::string address)
    : _core(session.Core()), _sessionId(session.Id()), _name(std::move(name)), _address(std::move(address)) {
    _id = _core->NewEndpoint(_name, _address, _sessionId);
}

void AmqpLink::WaitForAttach(double waitSeconds) {
    AmqpCore* core = _core.get();
    const int id = _id;
    // A refusal arrives as an attach followed at once by a detach: both end the wait, and what
    // the link then reports is what its callers meet.
    _core->WaitFor(waitSeconds, [core, id] {
        const auto& state = core->endpoints.at(id);
        return state->RemoteOpen || state->Closed;
    });
}

void AmqpLink::Close(double waitSeconds) {
    AmqpCore* core = _core.get();
    const int id = _id;
    // A refused post means there is no detach to wait for. A wait that runs out ends quietly too,
    // so a caller that must know asks IsClosed.
    if (!_core->Post([core, id] { core->CloseEndpoint(id); })) return;
    _core->WaitFor(waitSeconds, [core, id] { return core->endpoints.at(id)->Closed; });
}

bool AmqpLink::IsDetaching() const {
    std::lock_guard lock(_core->mutex);
    const auto& state = _core->endpoints.at(_id);
    return state->Detaching && !state->Closed;
}

bool AmqpLink::IsClosed() const {
    std::lock_guard lock(_core->mutex);
    return _core->endpoints.at(_id)->Closed;
}

std::optional<ErrorRecord> AmqpLink::Error() const {
    std::lock_guard lock(_core->mutex);
    return _core->endpoints.at(_id)->Error;
}

std::string AmqpLink::Description() const {
    std::lock_guard lock(_core->mutex);
    const auto& state = _core->endpoints.at(_id);
    return vx::Format("{0} link ({1})", _name, state->Closed ? "closed" : state->Detaching ? "detaching" : "open");
}

void AmqpLink::ThrowClosed(const char* fallback) const {
    std::optional<ErrorRecord> error;
    {
        // The mutex is taken here, so callers must have released it.
        std::lock_guard lock(_core->mutex);
        error = _core->endpoints.at(_id)->Error;
    }
    throw AmqpException(error.value_or(ErrorRecord{"amqp:link:detach-forced", fallback, {}}));
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
