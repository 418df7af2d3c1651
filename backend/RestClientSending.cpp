// Sending of the REST client: every request goes out through SendRequest, which retries network
// failures without limit after a randomised exponential back-off, and keeps per destination host the
// requests that failed, so that a dead host costs one probe at a time. The API's reachability, which
// the connection indicator shows, follows those lists.

#include "backend/RestClient.h"

#include "backend/CloudStorageConfig.h"
#include "backend/TransportSecurity.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/platform/NetworkReachability.h"

#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Vexlings::Game::ApiProxy {

namespace {

using Utils::Coroutines::NextStep;
using rest_detail::VexlingsWebRequest;

// Host fragments whose failures never make the game's API count as unreachable: the social
// network's hosts and the blob store's, whose pictures and files the game can do without.
constexpr const char* kProblemFreeHostsSetting = "HostsNotToBeConsideredProblematic";
constexpr const char* kDefaultProblemFreeHosts = "graph.facebook.com;fbcdn.net";

RestClient* Client() { return RestClient::IsCurrentlyInstanced() ? RestClient::Singleton() : nullptr; }

// The destination of a URL: its host and port, in lower case ("127.0.0.1:5080").
std::string DestinationOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return authority;
}

// The host part of a destination.
std::string HostOfDestination(const std::string& destination) {
    return TransportSecurity::HostOf("http://" + destination);
}

} // namespace

double RestClient::CalculateRandomExponentialBackoff(int failedRequests) {
    const int exponent = std::clamp(failedRequests, 0, 10);
    const int slots = std::min(1 << exponent, EXPONENTIAL_BACKOFF_MAX_SLOTS_TO_WAIT);
    return Engine::Random::Range(0, slots) * EXPONENTIAL_BACKOFF_SLOT_TIME;
}

Utils::Coroutines::StepSequence<> RestClient::SendRequest(std::shared_ptr<VexlingsWebRequest> request) {
    if (!request) throw vx::ArgumentNullException("request");
    const std::string host = DestinationOf(request->Uri());
    const RequestParameters& parameters = request->Parameters();
    // Takes a request that leaves this routine unanswered (the routine was stopped) out of its
    // host's list, so that it never holds the others back.
    struct ProblemListGuard {
        VexlingsWebRequest& request;
        ~ProblemListGuard() {
            if (!request.IsProblematic) return;
            if (RestClient* client = Client()) client->ForgetRequest(request);
            request.IsProblematic = false;
        }
    } guard{*request};
    int failedRequests = 0;

    if (request->IsTokenRenewal()) {
        if (RestClient* client = Client()) {
            // While a later token request is on the network, the other requests to its host wait:
            // they would be sent with the token it replaces.
            if (client->_firstTokenRequestSent) client->SetAsProblematicRequest(host, *request, false);
            client->_firstTokenRequestSent = true;
        }
    }

    bool firstWait = true;
    for (;;) {
        const VexlingsWebRequest* pending = nullptr;
        RestClient* client = Client();
        if (client != nullptr && client->ShouldWaitDueToConnectionProblems(host, *request, pending)) {
            if (firstWait) {
                rest_detail::LogInfo(parameters, vx::Format("Connection problems: waiting for previous requests to complete ({0})",
                                                            pending != nullptr ? rest_detail::WithoutQuery(pending->Uri())
                                                                               : std::string()));
                firstWait = false;
            }
            co_yield NextStep{};
            continue;
        }

        request->SendWebRequest(failedRequests);
        while (!request->IsDone()) co_yield NextStep{};

        if (request->CheckForConnectionErrors()) {
            const int timeout = request->Timeout();
            ++failedRequests;
            const double delay = CalculateRandomExponentialBackoff(failedRequests);
            if (RestClient* failing = Client()) failing->SetAsProblematicRequest(host, *request, true);
            rest_detail::Log(Engine::LogType::Warning, parameters,
                             vx::Format("Unable to properly send a request to API. Retrying in {0} seconds, {1} trial(s) "
                                        "performed, {2}s timeout.{3}",
                                        delay, failedRequests, timeout, ""));
            // Real time: the game's time scale never stretches a back-off.
            const double until = Engine::Clock::RealtimeSeconds() + delay;
            while (Engine::Clock::RealtimeSeconds() < until) co_yield NextStep{};
            firstWait = true;
            continue;
        }

        // An answer of any status: the host is reachable.
        if (request->IsProblematic) {
            if (RestClient* answered = Client()) answered->ClearConnectionProblems(host, *request);
            request->IsProblematic = false;
        }
        co_return;
    }
}

bool RestClient::ShouldWaitDueToConnectionProblems(const std::string& host, const VexlingsWebRequest& request,
                                                   const VexlingsWebRequest*& pendingRequest) const {
    pendingRequest = nullptr;
    // A host on this machine needs no network.
    if (!TransportSecurity::IsLoopbackHost(HostOfDestination(host)) && !Utils::NetworkReachability::IsReachable())
        return true;
    const auto found = _currentlyUnavailableServers.find(host);
    if (found == _currentlyUnavailableServers.end() || found->second.empty() || found->second.front() == &request)
        return false;
    pendingRequest = found->second.front();
    return true;
}

void RestClient::SetAsProblematicRequest(const std::string& host, VexlingsWebRequest& request, bool networkFailure) {
    std::vector<VexlingsWebRequest*>& requests = _currentlyUnavailableServers[host];
    if (std::find(requests.begin(), requests.end(), &request) == requests.end()) requests.push_back(&request);
    request.IsProblematic = true;
    if (networkFailure && !IsNotConsideredProblematic(HostOfDestination(host)))
        SetIsCurrentlyExperiencingConnectionProblems(true);
}

void RestClient::ClearConnectionProblems(const std::string& host, VexlingsWebRequest& request) {
    const auto found = _currentlyUnavailableServers.find(host);
    bool listed = false;
    if (found != _currentlyUnavailableServers.end()) {
        auto& requests = found->second;
        const auto at = std::find(requests.begin(), requests.end(), &request);
        listed = at != requests.end();
        if (listed) requests.erase(at);
        if (requests.empty()) _currentlyUnavailableServers.erase(found);
    }
    if (!listed)
        Engine::Debug::LogError(vx::Format("ClearConnectionProblems(\"{0}\") has been called by a request that wasn't "
                                           "considered problematic at the time ({1})",
                                           host, rest_detail::WithoutQuery(request.Uri())));
    if (_currentlyUnavailableServers.empty()) SetIsCurrentlyExperiencingConnectionProblems(false);
    request.IsProblematic = false;
}

void RestClient::ForgetRequest(VexlingsWebRequest& request) {
    for (auto it = _currentlyUnavailableServers.begin(); it != _currentlyUnavailableServers.end();) {
        std::erase(it->second, &request);
        it = it->second.empty() ? _currentlyUnavailableServers.erase(it) : std::next(it);
    }
    if (_currentlyUnavailableServers.empty()) SetIsCurrentlyExperiencingConnectionProblems(false);
}

void RestClient::SetIsCurrentlyExperiencingConnectionProblems(bool value) {
    if (_isCurrentlyExperiencingConnectionProblems == value) return;
    _isCurrentlyExperiencingConnectionProblems = value;
    Utils::ExtensionMethods::SafeInvoke(ConnectionStatusChanged, !value);
}

bool RestClient::IsNotConsideredProblematic(const std::string& host) const {
    // A blob store of its own, named by its setting, is one of them.
    if (const auto storage = Engine::BuildSettings::Find(CloudStorageConfig::kStorageHostSetting)) {
        const std::string storageHost = TransportSecurity::HostOf(*storage);
        if (!storageHost.empty() && storageHost != TransportSecurity::HostOf(ApiConfig::Urls::Main()) &&
            host == storageHost)
            return true;
    }
    std::istringstream fragments(Engine::BuildSettings::Get(kProblemFreeHostsSetting, kDefaultProblemFreeHosts));
    for (std::string fragment; std::getline(fragments, fragment, ';');) {
        std::transform(fragment.begin(), fragment.end(), fragment.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!fragment.empty() && host.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace Vexlings::Game::ApiProxy
