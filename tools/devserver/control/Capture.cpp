#include "tools/devserver/control/Capture.h"

#include "tools/devserver/security/Secrets.h"

namespace Vexlings::DevServer {

std::string CapturedRequest::Header(const std::string& name) const {
    const std::string wanted = ToLower(name);
    for (const auto& [key, value] : Headers)
        if (ToLower(key) == wanted) return value;
    return {};
}

const char* ToString(DeliveryOutcome outcome) {
    switch (outcome) {
    case DeliveryOutcome::Pending: return "pending";
    case DeliveryOutcome::Accepted: return "accepted";
    case DeliveryOutcome::Rejected: return "rejected";
    case DeliveryOutcome::Released: return "released";
    case DeliveryOutcome::Modified: return "modified";
    }
    return "unknown";
}

void Capture::Record(CapturedRequest request) {
    std::lock_guard lock(_mutex);
    _requests.push_back(std::move(request));
}

std::size_t Capture::RecordDelivery(CapturedDelivery delivery) {
    std::lock_guard lock(_mutex);
    _deliveries.push_back(std::move(delivery));
    return _deliveries.size() - 1;
}

void Capture::MarkSent(std::size_t index) {
    std::lock_guard lock(_mutex);
    if (index < _deliveries.size()) _deliveries[index].Sent = true;
}

void Capture::Settle(std::size_t index, DeliveryOutcome outcome) {
    std::lock_guard lock(_mutex);
    if (index < _deliveries.size()) _deliveries[index].Outcome = outcome;
}

void Capture::RecordPutToken(CapturedPutToken putToken) {
    std::lock_guard lock(_mutex);
    _putTokens.push_back(std::move(putToken));
}

void Capture::RecordHubEvent(std::string what) {
    std::lock_guard lock(_mutex);
    _hubEvents.push_back({std::move(what), _requests.size()});
}

std::vector<CapturedHubEvent> Capture::HubEvents() const {
    std::lock_guard lock(_mutex);
    return _hubEvents;
}

std::vector<CapturedRequest> Capture::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<CapturedRequest> Capture::Requests(const std::string& method, const std::string& path) const {
    std::lock_guard lock(_mutex);
    std::vector<CapturedRequest> found;
    for (const auto& request : _requests)
        if (request.Method == method && ToLower(request.Path) == ToLower(path)) found.push_back(request);
    return found;
}

std::vector<CapturedDelivery> Capture::Deliveries() const {
    std::lock_guard lock(_mutex);
    return _deliveries;
}

std::vector<CapturedPutToken> Capture::PutTokens() const {
    std::lock_guard lock(_mutex);
    return _putTokens;
}

void Capture::Clear() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _deliveries.clear();
    _putTokens.clear();
    _hubEvents.clear();
}

} // namespace Vexlings::DevServer
