/*
 * Keeps bounded, in-memory records of the server's traffic behind one mutex. Each Record method
 * drops its entry while the capture is off; otherwise it appends, and the oldest entry goes once
 * the limit is passed. Deliveries are also updated later through the index RecordDelivery gave
 * out, so their dropped entries are counted to keep those indexes valid. Readers get copies made
 * under the lock.
 */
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

namespace {

void Cut(std::string& text) {
    if (text.size() > Capture::kMaxBodyBytes) text.resize(Capture::kMaxBodyBytes);
}

// Appends first and trims after, so a deque never stays above kMaxEntries once the caller gives up
// the lock, which it must hold.
template <class T>
void Keep(std::deque<T>& entries, T entry) {
    entries.push_back(std::move(entry));
    if (entries.size() > Capture::kMaxEntries) entries.pop_front();
}

} // namespace

void Capture::SetEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _enabled = enabled;
}

bool Capture::Enabled() const {
    std::lock_guard lock(_mutex);
    return _enabled;
}

void Capture::Record(CapturedRequest request) {
    std::lock_guard lock(_mutex);
    if (!_enabled) return;
    // The size is taken before the cut, or a long body would be reported as kMaxBodyBytes.
    request.BodySize = request.Body.size();
    Cut(request.Body);
    Cut(request.Answer);
    Keep(_requests, std::move(request));
}

std::size_t Capture::RecordDelivery(CapturedDelivery delivery) {
    std::lock_guard lock(_mutex);
    // The largest size_t stands for no entry: MarkSent and Settle find it out of range and do
    // nothing.
    if (!_enabled) return static_cast<std::size_t>(-1);
    Cut(delivery.Body);
    _deliveries.push_back(std::move(delivery));
    if (_deliveries.size() > kMaxEntries) {
        _deliveries.pop_front();
        ++_droppedDeliveries;
    }
    // An index counts every delivery recorded since the last Clear, not the place in the deque.
    // The 4097th one drops the first, so the result is 1 + 4096 - 1 = 4096, while its place is
    // 4095.
    return _droppedDeliveries + _deliveries.size() - 1;
}

void Capture::MarkSent(std::size_t index) {
    std::lock_guard lock(_mutex);
    // The first test must come first: for an index already dropped, the unsigned subtraction would
    // wrap around.
    if (index >= _droppedDeliveries && index - _droppedDeliveries < _deliveries.size())
        _deliveries[index - _droppedDeliveries].Sent = true;
}

void Capture::Settle(std::size_t index, DeliveryOutcome outcome) {
    std::lock_guard lock(_mutex);
    if (index >= _droppedDeliveries && index - _droppedDeliveries < _deliveries.size())
        _deliveries[index - _droppedDeliveries].Outcome = outcome;
}

void Capture::RecordPutToken(CapturedPutToken putToken) {
    std::lock_guard lock(_mutex);
    if (_enabled) Keep(_putTokens, std::move(putToken));
}

void Capture::RecordHubEvent(std::string what) {
    std::lock_guard lock(_mutex);
    // The request count is read under the same lock that Record takes, so no request can slip in
    // between the count and the event.
    if (_enabled) Keep(_hubEvents, CapturedHubEvent{std::move(what), _requests.size()});
}

std::vector<CapturedHubEvent> Capture::HubEvents() const {
    std::lock_guard lock(_mutex);
    return {_hubEvents.begin(), _hubEvents.end()};
}

std::vector<CapturedRequest> Capture::Requests() const {
    std::lock_guard lock(_mutex);
    return {_requests.begin(), _requests.end()};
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
    return {_deliveries.begin(), _deliveries.end()};
}

std::vector<CapturedPutToken> Capture::PutTokens() const {
    std::lock_guard lock(_mutex);
    return {_putTokens.begin(), _putTokens.end()};
}

void Capture::Clear() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _deliveries.clear();
    _droppedDeliveries = 0;
    _putTokens.clear();
    _hubEvents.clear();
}

} // namespace Vexlings::DevServer
