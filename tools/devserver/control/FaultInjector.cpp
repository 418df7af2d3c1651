/*
 * Holds the scripts that tests set and hands them out, one turn at a time, to the code that serves
 * requests and the hub. Setting and taking go through one mutex, since they happen on different
 * threads. Stalled requests sleep on a condition variable until ReleaseStalls moves the generation
 * on or the longest stall has passed.
 */
#include "tools/devserver/control/FaultInjector.h"

#include "tools/devserver/security/Secrets.h"

namespace Vexlings::DevServer {

namespace {

bool PathMatches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*') return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

} // namespace

void FaultInjector::Answer(const std::string& method, const std::string& path, int status, std::string body,
                           std::string contentType, int times) {
    Fault fault;
    fault.What = Fault::Kind::Answer;
    fault.Status = status;
    fault.Body = std::move(body);
    fault.ContentType = std::move(contentType);
    std::lock_guard lock(_mutex);
    // The path is lowered here and again in Take, so letter case does not matter; the method is
    // compared as given.
    _scripts.push_back({method, ToLower(path), std::move(fault), times});
}

void FaultInjector::Delay(const std::string& method, const std::string& path, std::chrono::milliseconds wait, int times) {
    Fault fault;
    fault.What = Fault::Kind::Delay;
    fault.Wait = wait;
    std::lock_guard lock(_mutex);
    _scripts.push_back({method, ToLower(path), fault, times});
}

void FaultInjector::Drop(const std::string& method, const std::string& path, int times) {
    Fault fault;
    fault.What = Fault::Kind::Drop;
    std::lock_guard lock(_mutex);
    _scripts.push_back({method, ToLower(path), fault, times});
}

void FaultInjector::Stall(const std::string& method, const std::string& path, int times) {
    Fault fault;
    fault.What = Fault::Kind::Stall;
    std::lock_guard lock(_mutex);
    _scripts.push_back({method, ToLower(path), fault, times});
}

void FaultInjector::RefusePutToken(int statusCode, std::string description, int times) {
    std::lock_guard lock(_mutex);
    _putTokenRefusals.push_back({PutTokenRefusal{statusCode, std::move(description)}, times});
}

void FaultInjector::HoldPutTokenAnswers(int times) {
    std::lock_guard lock(_mutex);
    // Replaces the count left from an earlier call and does not add to it.
    _putTokenHolds = times;
}

void FaultInjector::HoldDeviceEventsLinks(bool hold) {
    std::lock_guard lock(_mutex);
    _holdDeviceEventsLinks = hold;
}

bool FaultInjector::TakePutTokenHold() {
    std::lock_guard lock(_mutex);
    if (_putTokenHolds == 0) return false;
    // A negative count is left as it is and so holds answers until it is set anew or cleared.
    if (_putTokenHolds > 0) --_putTokenHolds;
    return true;
}

bool FaultInjector::HoldsDeviceEventsLinks() const {
    std::lock_guard lock(_mutex);
    return _holdDeviceEventsLinks;
}

std::optional<Fault> FaultInjector::Take(const std::string& method, const std::string& path) {
    const std::string lower = ToLower(path);
    std::lock_guard lock(_mutex);
    // The first matching script in the order of adding wins. With two scripts of one turn each for
    // a path, the first request gets the first and the second request the other.
    for (auto it = _scripts.begin(); it != _scripts.end(); ++it) {
        if (it->Method != method || !PathMatches(it->Path, lower)) continue;
        // Copied before the erase, which destroys the script. The return right after it also keeps
        // the loop from using the erased iterator.
        Fault fault = it->What;
        if (it->Times > 0 && --it->Times == 0) _scripts.erase(it);
        return fault;
    }
    return std::nullopt;
}

std::optional<PutTokenRefusal> FaultInjector::TakePutTokenRefusal() {
    std::lock_guard lock(_mutex);
    if (_putTokenRefusals.empty()) return std::nullopt;
    auto& [refusal, times] = _putTokenRefusals.front();
    PutTokenRefusal taken = refusal;
    if (times > 0 && --times == 0) _putTokenRefusals.erase(_putTokenRefusals.begin());
    return taken;
}

void FaultInjector::WaitWhileStalled() {
    std::unique_lock lock(_mutex);
    // Each waiter remembers the generation it started in. A release thus frees those already
    // waiting, while a request that stalls later waits for the next one; a spurious wake-up
    // changes nothing.
    const std::uint64_t generation = _releaseGeneration;
    ++_stalled;
    _released.wait_for(lock, kLongestStall, [&] { return _releaseGeneration != generation; });
    --_stalled;
}

void FaultInjector::ReleaseStalls() {
    {
        std::lock_guard lock(_mutex);
        ++_releaseGeneration;
    }
    _released.notify_all();
}

int FaultInjector::StalledCount() const {
    std::lock_guard lock(_mutex);
    return _stalled;
}

void FaultInjector::Clear() {
    {
        std::lock_guard lock(_mutex);
        _scripts.clear();
        _putTokenRefusals.clear();
        _putTokenHolds = 0;
        _holdDeviceEventsLinks = false;
    }
    // Called after the block has given up the lock, because ReleaseStalls takes the same
    // non-recursive mutex.
    ReleaseStalls();
}

} // namespace Vexlings::DevServer
