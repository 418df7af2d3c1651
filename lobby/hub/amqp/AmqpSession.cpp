/*
 * Begins a session through the shared core and throws from the constructor unless the peer's
 * answer left it open. Links take the core and the session id from here. Later state is read from
 * the core's endpoint table under its mutex.
 */
#include "lobby/hub/amqp/AmqpSession.h"

#include "lobby/hub/amqp/AmqpConnection.h"
#include "lobby/hub/amqp/AmqpCore.h"

#include "base/text/Format.h"

namespace Vexlings::Game::IoTHubProxy::Amqp {

AmqpSession::AmqpSession(AmqpConnection& connection, double waitSeconds) : _core(connection.Core()) {
    _id = _core->NewEndpoint("session", "");
    const int id = _id;
    AmqpCore* core = _core.get();
    if (!_core->Post([core, id] { core->OpenSession(id); }))
        throw AmqpException("amqp:connection:forced", "The connection is closed");
    const bool answered = _core->WaitFor(waitSeconds, [core, id] {
        const auto& state = core->endpoints.at(id);
        return state->RemoteOpen || state->Closed;
    });
    std::lock_guard lock(_core->mutex);
    const auto& state = _core->endpoints.at(_id);
    // Looked up again under the lock: a session the peer opened and then closed has both flags set
    // and counts as refused.
    if (answered && state->RemoteOpen && !state->Closed) return;
    // The peer's own record wins. Without one, a session closed during the wait reports that the
    // peer ended it, and a wait that ran out that the peer did not begin it.
    throw AmqpException(state->Error.value_or(
        ErrorRecord{answered ? "amqp:session:unattached-handle" : "amqp:session:window-violation",
                    answered ? "The peer ended the session" : "The peer did not begin the session", {}}));
}

void AmqpSession::Close(double waitSeconds) {
    AmqpCore* core = _core.get();
    const int id = _id;
    if (!_core->Post([core, id] { core->CloseEndpoint(id); })) return;
    _core->WaitFor(waitSeconds, [core, id] { return core->endpoints.at(id)->Closed; });
}

bool AmqpSession::IsClosed() const {
    std::lock_guard lock(_core->mutex);
    return _core->endpoints.at(_id)->Closed;
}

std::optional<ErrorRecord> AmqpSession::Error() const {
    std::lock_guard lock(_core->mutex);
    return _core->endpoints.at(_id)->Error;
}

std::string AmqpSession::Description() const {
    std::lock_guard lock(_core->mutex);
    return vx::Format("session {0} ({1})", _id, _core->endpoints.at(_id)->Closed ? "closed" : "open");
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
