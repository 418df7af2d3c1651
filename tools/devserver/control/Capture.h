#pragma once
// What the server received, for the tests: every REST request with the answer it got, every hub
// delivery with the way the device settled it, and every put-token exchange. Thread-safe; copies out.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::DevServer {

struct CapturedRequest {
    std::string Method;
    std::string Path;  // as sent, without the query
    std::string Query; // without the "?"
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    int Status = 0;
    std::string Answer;
    // The fault that shaped the answer ("drop", "stall", "delay", "scripted"); empty when none.
    std::string Fault;

    // The first header of that name in any letter case; empty when absent.
    std::string Header(const std::string& name) const;
};

enum class DeliveryOutcome { Pending, Accepted, Rejected, Released, Modified };
const char* ToString(DeliveryOutcome outcome);

struct CapturedDelivery {
    int DeviceId = 0;
    std::string MessageId;
    std::map<std::string, std::string> ApplicationProperties;
    std::string Body;
    DeliveryOutcome Outcome = DeliveryOutcome::Pending;
    // Whether the frame has gone out on a device link (it waits while the device is not connected).
    bool Sent = false;
};

struct CapturedPutToken {
    std::string Audience;
    int StatusCode = 0;
    std::optional<int> DeviceId; // the device the connection was authorised for
    // The request as it came: its properties, application properties and body (the token).
    std::string MessageId;
    std::string ReplyTo;
    std::string Operation;
    std::string TokenType;
    std::string Token;
};

// What happened on the hub, in order: a connection opened or closed, a link attached or detached
// ("attach receiver cbs-sender $cbs", "detach sender receive-link /devices/7/messages/deviceBound":
// the hub's side of the link), a delivery settled ("settle 3 Accepted"); with the number of REST
// requests recorded by then, so that tests can order the two.
struct CapturedHubEvent {
    std::string What;
    std::size_t RequestsBefore = 0;
};

class Capture {
public:
    void Record(CapturedRequest request);
    // Returns the index of the delivery, for the later updates.
    std::size_t RecordDelivery(CapturedDelivery delivery);
    void MarkSent(std::size_t index);
    void Settle(std::size_t index, DeliveryOutcome outcome);
    void RecordPutToken(CapturedPutToken putToken);
    void RecordHubEvent(std::string what);

    std::vector<CapturedRequest> Requests() const;
    // The requests whose method and path (compared without letter case) match.
    std::vector<CapturedRequest> Requests(const std::string& method, const std::string& path) const;
    std::vector<CapturedDelivery> Deliveries() const;
    std::vector<CapturedPutToken> PutTokens() const;
    std::vector<CapturedHubEvent> HubEvents() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<CapturedRequest> _requests;
    std::vector<CapturedDelivery> _deliveries;
    std::vector<CapturedPutToken> _putTokens;
    std::vector<CapturedHubEvent> _hubEvents;
};

} // namespace Vexlings::DevServer
