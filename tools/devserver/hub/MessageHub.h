#pragma once
// The message hub: an AMQP 1.0 listener (SASL ANONYMOUS, AMQPS when the server has a certificate)
// on which a device authenticates with the claims-based-security exchange (a put-token request to
// the node "$cbs" carrying the hub token the API issued) and then opens its device-bound link
// "/devices/{id}/messages/deviceBound". The server pushes frames there with the application
// property "messageType" = "binarymessage"; frames for a device that is not connected wait for it,
// and a delivery released or left unsettled by a lost link is sent again. How each delivery was
// settled is recorded in the capture.

#include <memory>
#include <string>

namespace Vexlings::DevServer {

class Capture;
class FaultInjector;
class ServerLog;
class ServerState;
struct DevServerOptions;

class MessageHub {
public:
    MessageHub(const DevServerOptions& options, ServerState& state, Capture& capture, FaultInjector& faults,
               ServerLog& log);
    ~MessageHub();
    MessageHub(const MessageHub&) = delete;
    MessageHub& operator=(const MessageHub&) = delete;

    // Listens (throws when it cannot) and serves from a thread of its own until Stop.
    void Start();
    void Stop();
    int Port() const;

    // Queues a frame for the device's link; returns the hub message id it goes out with.
    std::string Deliver(int deviceId, const std::string& frame);
    // Closes the connection that holds the device's link, as a hub that lost it would.
    void DropDeviceLink(int deviceId);
    // Whether the device's link is open now.
    bool IsDeviceConnected(int deviceId) const;
    // Forgets every queued frame and closes every connection, with the authorisations they held.
    void Reset();

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Vexlings::DevServer
