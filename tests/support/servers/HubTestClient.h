#pragma once
// A device's side of the message hub for tests, on the AMQP 1.0 library the game uses: it connects
// (SASL ANONYMOUS; AMQPS with the server verified when an authority is given), runs the put-token
// exchange on "$cbs", opens the device-bound link and receives and settles deliveries. Each call
// blocks until the hub answered or the wait ran out.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Testing {

class HubTestClient {
public:
    struct Settings {
        int Port = 0;
        // The CA that signed the hub's certificate; empty for plain AMQP.
        std::filesystem::path AuthorityFile;
        // The name the hub's certificate is checked against.
        std::string HostName = "localhost";
    };
    struct PutTokenAnswer {
        int StatusCode = 0; // 0: no answer
        std::string Description;
    };
    struct Received {
        std::string MessageId;
        std::map<std::string, std::string> Properties;
        std::string Body;
    };

    // Connects; throws when the connection does not open.
    explicit HubTestClient(const Settings& settings);
    ~HubTestClient();
    HubTestClient(const HubTestClient&) = delete;
    HubTestClient& operator=(const HubTestClient&) = delete;

    // The put-token request for the audience "{host}/devices/{id}", on links "cbs-sender" and
    // "cbs-reply-to" of a session of their own, closed afterwards.
    PutTokenAnswer PutToken(const std::string& token, const std::string& audience, const std::string& tokenType);
    // Opens "/devices/{id}/messages/deviceBound"; false when the hub refused or closed it.
    bool OpenDeviceLink(int deviceId);
    std::optional<Received> Receive(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Settle the oldest received delivery.
    void Accept();
    void Reject();
    // Whether the hub closed the connection.
    bool IsClosed() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Vexlings::Testing
