/*
 * Carries one REST request through its attempts. The stored settings and headers stay as they are;
 * an attempt copies them, adds the authorization of that moment, and starts a new exchange with
 * its own deadline. The caller then polls IsDone until it returns true and asks
 * CheckForConnectionErrors whether the attempt ended without an answer. Time-outs are measured
 * here on the engine clock.
 */
#include "backend/VexlingsWebRequest.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy::rest_detail {

namespace {

bool IsSafeHeaderText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

} // namespace

VexlingsWebRequest::VexlingsWebRequest(TransferSettings request, std::shared_ptr<RequestParameters> parameters)
    : _request(std::move(request)), _parameters(std::move(parameters)) {
    // The member is tested, since the argument has been moved from. ErrorAction, UniqueGuid and
    // SendWebRequest dereference it without a further check.
    if (!_parameters) throw vx::ArgumentNullException("parameters");
}

VexlingsWebRequest::~VexlingsWebRequest() { Dispose(); }

void VexlingsWebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (name.empty() || !IsSafeHeaderText(name) || !IsSafeHeaderText(value))
        throw vx::ArgumentException(
            vx::Format("The header '{0}' of the request to {1} is not a valid header", name, WithoutQuery(_request.Url)),
            "parameters");
    const auto same = std::find_if(_requestHeaders.begin(), _requestHeaders.end(),
                                   [&](const auto& header) { return header.first == name; });
    if (same != _requestHeaders.end()) same->second = value;
    else _requestHeaders.emplace_back(name, value);
}

void VexlingsWebRequest::SendWebRequest(int failureCount) {
    // The first attempt ignores failureCount and keeps the initial 10 s. Later ones pick by the
    // clamped count: 1 gives 20 s, and both 2 and 5 give 30 s.
    if (_alreadySent) {
        _timeout = kRequestTimeouts[static_cast<std::size_t>(std::clamp(failureCount, 0, 2))];
        Exception = nullptr;
    }
    // Headers go into a copy, so a retry does not pile a second set, or an outdated token, on top
    // of the first.
    TransferSettings attempt = _request;
    for (const auto& [name, value] : _requestHeaders) attempt.HeaderLines.push_back(name + ": " + value);
    // Set at every attempt, so that a retry carries the token of the moment.
    if (_parameters->Authorization.has_value() && !_parameters->Authorization->empty()) {
        attempt.HeaderLines.push_back("Authorization: " + *_parameters->Authorization);
    } else if (!_parameters->AnonymousAccess) {
        const std::string token = AuthenticationManager::AccessToken().value_or("");
        if (!token.empty()) {
            if (!IsSafeHeaderText(token)) throw vx::InvalidOperationException("The stored access token is not a valid header");
            attempt.HeaderLines.push_back("Authorization: Bearer " + token);
        }
    }
    _alreadySent = true;
    _timedOut = false;
    // The deadline is taken before the exchange starts, so time spent inside Send counts against
    // it.
    _deadline = Engine::Clock::RealtimeSeconds() + _timeout;
    _innerRequest = HttpTransfer::Send(attempt);
}

bool VexlingsWebRequest::IsDone() {
    // A request that was never sent, or was disposed, counts as done, so polling cannot hang on
    // it. An exchange that finished is accepted even when the deadline has passed by the time of
    // the poll.
    if (!_innerRequest || _innerRequest->IsDone() || _timedOut) return true;
    if (Engine::Clock::RealtimeSeconds() < _deadline) return false;
    _innerRequest->Abort();
    _timedOut = true;
    return true;
}

bool VexlingsWebRequest::CheckForConnectionErrors() {
    if (!_innerRequest) return false;
    std::string errorText;
    if (_timedOut) errorText = vx::Format("no answer within {0} s", _timeout);
    else if (_innerRequest->NetworkFailed()) errorText = _innerRequest->NetworkErrorText();
    else return false;
    // A time-out and a network failure both end up as the same exception type; only the text tells
    // them apart. An answer with an error status is not handled here.
    Exception = std::make_exception_ptr(vx::TimeoutException(vx::Format(
        "There has been a network problem communicating with API: {0}. Url: {1}", errorText, WithoutQuery(_request.Url))));
    return true;
}

bool VexlingsWebRequest::IsTokenRenewal() const {
    // Compared once and kept, as the URL does not change after construction.
    if (!_isTokenRenewal) _isTokenRenewal = _request.Url == ApiConfig::Urls::Token().GetUrl();
    return *_isTokenRenewal;
}

void VexlingsWebRequest::Dispose() { _innerRequest.reset(); }

long VexlingsWebRequest::StatusCode() const noexcept { return _innerRequest ? _innerRequest->Status() : 0; }

ErrorHandlingAction VexlingsWebRequest::ErrorAction() const noexcept { return _parameters->ErrorAction; }

const std::optional<vx::Guid>& VexlingsWebRequest::UniqueGuid() const noexcept { return _parameters->UniqueGuid; }

} // namespace Vexlings::Game::ApiProxy::rest_detail
