/*
 * Turns the asynchronous core into a blocking connection: the constructor starts the core's thread
 * and waits for an open or an end, and later calls post work to that thread or read its state
 * under the lock. Closing is posted before the core is stopped, since a stopped container runs no
 * more work.
 */
#include "lobby/hub/amqp/AmqpConnection.h"

#include "lobby/hub/amqp/AmqpCore.h"

#include "base/text/Format.h"

namespace Vexlings::Game::IoTHubProxy::Amqp {

AmqpConnection::AmqpConnection(const AmqpAddress& address, const Options& options, double waitSeconds)
    : _core(std::make_shared<AmqpCore>(address, options.ServerName, options.AuthorityFile)) {
    _core->Start();
    const bool answered = _core->WaitFor(waitSeconds, [this] { return _core->connectionOpen || _core->connectionClosed; });
    std::optional<ErrorRecord> error;
    bool unreachable = false;
    {
        std::lock_guard lock(_core->mutex);
        // The peer may open and close again before this thread wakes, so an open that has already
        // ended counts as a failure.
        if (answered && _core->connectionOpen && !_core->connectionClosed) return;
        error = _core->connectionError;
        // A transport failure with a condition other than proton:io did get as far as a protocol
        // error, and is thrown as AmqpException.
        unreachable = !answered || (_core->transportFailed && (!error || error->Condition == "proton:io"));
    }
    _core->Stop();
    if (unreachable) {
        const std::string what = answered ? (error ? error->Description : std::string("no answer"))
                                          : vx::Format("no answer within {0} s", waitSeconds);
        throw SocketException(vx::Format("Unable to reach {0}:{1}: {2}", address.Host, address.Port, what));
    }
    throw AmqpException(error.value_or(ErrorRecord{"amqp:connection:forced", "The peer closed the connection", {}}));
}

AmqpConnection::~AmqpConnection() {
    _core->Post([core = _core.get()] { core->CloseConnection(); });
    _core->Stop();
}

void AmqpConnection::Close(double waitSeconds) {
    // A refused post means there is no live connection, so there is no close to wait for.
    if (_core->Post([core = _core.get()] { core->CloseConnection(); }))
        _core->WaitFor(waitSeconds, [this] { return _core->connectionClosed; });
    _core->Stop();
}

bool AmqpConnection::IsClosed() const {
    std::lock_guard lock(_core->mutex);
    return _core->connectionClosed;
}

std::optional<ErrorRecord> AmqpConnection::Error() const {
    std::lock_guard lock(_core->mutex);
    return _core->connectionError;
}

std::string AmqpConnection::Description() const {
    std::lock_guard lock(_core->mutex);
    return vx::Format("{0} ({1})", _core->Address().ToString(), _core->connectionClosed ? "closed" : "open");
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
