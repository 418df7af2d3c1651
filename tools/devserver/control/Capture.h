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
};

class Capture {
public:
    void Record(CapturedRequest request);
    // Returns the index of the delivery, for the later updates.
    std::size_t RecordDelivery(CapturedDelivery delivery);
    void MarkSent(std::size_t index);
    void Settle(std::size_t index, DeliveryOutcome outcome);
    void RecordPutToken(CapturedPutToken putToken);

    std::vector<CapturedRequest> Requests() const;
    // The requests whose method and path (compared without letter case) match.
    std::vector<CapturedRequest> Requests(const std::string& method, const std::string& path) const;
    std::vector<CapturedDelivery> Deliveries() const;
    std::vector<CapturedPutToken> PutTokens() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<CapturedRequest> _requests;
    std::vector<CapturedDelivery> _deliveries;
    std::vector<CapturedPutToken> _putTokens;
};

} // namespace Vexlings::DevServer
