#pragma once
// Scripted misbehaviour for the tests, per endpoint: a given answer (status, body), a delay before
// the real answer, a connection dropped before the answer is complete, a stall past any client's
// time-out, and for the hub a put-token refusal, held put-token answers and held event links. A
// script applies to the requests whose verb matches and whose path, in lower case and without the
// query, equals the given one (a trailing "*" matches any rest), for the given number of requests
// (negative: all of them).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

struct Fault {
    enum class Kind { Answer, Delay, Drop, Stall };
    Kind What = Kind::Answer;
    int Status = 500;
    std::string Body;
    std::string ContentType = "application/json";
    std::chrono::milliseconds Wait{0};
};

struct PutTokenRefusal {
    int StatusCode = 401;
    std::string Description;
};

class FaultInjector {
public:
    // The longest a stalled request is held when nobody releases it.
    static constexpr std::chrono::seconds kLongestStall{120};

    void Answer(const std::string& method, const std::string& path, int status, std::string body,
                std::string contentType = "application/json", int times = 1);
    void Delay(const std::string& method, const std::string& path, std::chrono::milliseconds wait, int times = 1);
    void Drop(const std::string& method, const std::string& path, int times = 1);
    void Stall(const std::string& method, const std::string& path, int times = 1);
    // The put-token requests answered with that status instead of being checked.
    void RefusePutToken(int statusCode, std::string description, int times = 1);
    // The answers of the next put-token requests are held until the hub releases them.
    void HoldPutTokenAnswers(int times = 1);
    // Devices' event links ("/devices/{id}/messages/events") are attached only once the hub
    // releases them.
    void HoldDeviceEventsLinks(bool hold);

    // The fault for this request, using up one of its turns.
    std::optional<Fault> Take(const std::string& method, const std::string& path);
    std::optional<PutTokenRefusal> TakePutTokenRefusal();
    bool TakePutTokenHold();
    bool HoldsDeviceEventsLinks() const;

    // Holds the calling request until the stalls are released (or the longest stall has passed).
    void WaitWhileStalled();
    // Lets every stalled request go; they then get no answer at all (their connection closes).
    void ReleaseStalls();
    // How many requests are held right now.
    int StalledCount() const;

    // Forgets every script and releases the stalls.
    void Clear();

private:
    struct Script {
        std::string Method;
        std::string Path;
        Fault What;
        int Times;
    };

    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::vector<Script> _scripts;
    std::vector<std::pair<PutTokenRefusal, int>> _putTokenRefusals;
    int _putTokenHolds = 0;
    bool _holdDeviceEventsLinks = false;
    std::uint64_t _releaseGeneration = 0;
    int _stalled = 0;
};

} // namespace Vexlings::DevServer
