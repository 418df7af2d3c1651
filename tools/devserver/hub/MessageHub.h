#pragma once
// The message hub: an AMQP 1.0 listener (SASL ANONYMOUS, AMQPS when the server has a certificate)
// on which a device authenticates with the claims-based-security exchange (a put-token request to
// the node "$cbs" carrying the hub token the API issued) and then opens its device-bound link
// "/devices/{id}/messages/deviceBound". The server pushes frames there with the application
// property "messageType" = "binarymessage"; frames for a device that is not connected wait for it,
// and a delivery released or left unsettled by a lost link is sent again. How each delivery was
// settled is recorded in the capture.

#include <memory>
#include <optional>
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

    // How a delivery goes out: the server's own deliveries carry a new message id, the application
    // property "messageType" = "binarymessage" and the frame as binary data.
    struct DeliveryOptions {
        // None: the property is left out.
        std::optional<std::string> MessageType = std::string("binarymessage");
        // None: a new id.
        std::optional<std::string> MessageId;
        bool WithoutMessageId = false;
        // The body is a number instead of binary data.
        bool BodyNotBinary = false;
    };
    // Queues a frame for the device's link; returns the hub message id it goes out with.
    std::string Deliver(int deviceId, const std::string& frame, const DeliveryOptions& options);
    std::string Deliver(int deviceId, const std::string& frame) { return Deliver(deviceId, frame, DeliveryOptions{}); }
    // Closes the connection that holds the device's link, as a hub that lost it would.
    void DropDeviceLink(int deviceId);
    // Detaches the device's link with "amqp:unauthorized-access", as a hub whose token has run out.
    void ExpireDeviceLink(int deviceId);
    // Whether the device's link is open now.
    bool IsDeviceConnected(int deviceId) const;
    // The connections open now.
    int OpenConnections() const;
    // Sends the put-token answers held by the faults, and attaches the event links they held.
    void ReleaseHeldPutTokenAnswers();
    void ReleaseDeviceEventsLinks();
    // Forgets every queued frame and closes every connection, with the authorisations they held.
    void Reset();

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Vexlings::DevServer
