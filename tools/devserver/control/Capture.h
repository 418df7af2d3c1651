#pragma once
// What the server received, for the tests: the REST requests with the answers they got, the hub
// deliveries with the way the devices settled them, and the put-token exchanges. Nothing is kept
// unless a test switches the capture on, and then only the newest entries, each body cut to a
// limit: whoever can reach the server can make it hold no more than that. Thread-safe; copies out.

#include <cstddef>
#include <cstdint>
#include <deque>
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
    // Cut to Capture::kMaxBodyBytes; BodySize is what was received.
    std::string Body;
    std::size_t BodySize = 0;
    int Status = 0;
    // Cut the same way.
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
    // The newest entries of each kind that are kept, and the bytes kept of a body or an answer.
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

    // Off until switched on (DevServerOptions::CaptureTraffic): a server a developer runs keeps nothing.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    void Record(CapturedRequest request);
    // Returns the index of the delivery, for the later updates (which find nothing once the
    // delivery is no longer kept, or when nothing is captured).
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
    bool _enabled = false;
    std::deque<CapturedRequest> _requests;
    std::deque<CapturedDelivery> _deliveries;
    // The deliveries no longer kept: the index of the first one kept.
    std::size_t _droppedDeliveries = 0;
    std::deque<CapturedPutToken> _putTokens;
    std::deque<CapturedHubEvent> _hubEvents;
};

} // namespace Vexlings::DevServer
