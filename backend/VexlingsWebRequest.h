#pragma once
// One request of the REST client as it goes out, attempt after attempt: the headers it was given
// (so that every attempt carries them again), the bearer token of the moment, the time-out of the
// attempt on the engine clock, and whether the last attempt met a network failure. Each attempt
// after the first is a new exchange with the same settings and a longer time-out. The sender
// (RestClient::SendRequest) decides when an attempt is made.

#include "backend/ErrorHandlingAction.h"
#include "backend/HttpMethod.h"
#include "backend/HttpTransfer.h"

#include "base/types/Guid.h"

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Game::ApiProxy {

class RequestParameters;

namespace rest_detail {

class VexlingsWebRequest {
public:
    // The time-out of attempt n, n counting the failed attempts before it: the entry at min(n, 2).
    static constexpr std::array<int, 3> kRequestTimeouts{10, 20, 30};

    // `request` holds the URL, the verb, the body and how a success answer is read. A missing
    // parameters object is an argument-null error "parameters". The first time-out is 10 s.
    VexlingsWebRequest(TransferSettings request, std::shared_ptr<RequestParameters> parameters);
    ~VexlingsWebRequest();
    VexlingsWebRequest(const VexlingsWebRequest&) = delete;
    VexlingsWebRequest& operator=(const VexlingsWebRequest&) = delete;

    // Sets the header on every attempt from now on. A name or value with a line break (which would
    // let the text start headers or requests of its own) is an argument error.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts one attempt: after the first, a new exchange with the time-out of `failureCount`; the
    // "Authorization" header is set anew each time (the parameters' own value, none for anonymous
    // access, else the bearer token stored now).
    void SendWebRequest(int failureCount);
    // Polled each frame while an attempt runs: true once it has ended. An attempt past its time-out
    // on the engine clock is stopped and has then ended without an answer.
    bool IsDone();
    // The last attempt got no answer (unreachable host, refused or dropped connection, time-out);
    // its failure is then kept in Exception as a time-out error.
    bool CheckForConnectionErrors();
    // The URL is the token endpoint's.
    bool IsTokenRenewal() const;
    // Stops the attempt in flight and forgets it.
    void Dispose();

    // The failure of the last attempt, cleared when the next one starts.
    std::exception_ptr Exception;
    // In its host's list of problematic requests.
    bool IsProblematic = false;
    // Copied from the parameters when the headers are set up.
    bool DenyAccessTokenRenewal = false;

    RequestParameters& Parameters() const noexcept { return *_parameters; }
    HttpMethod Method() const noexcept { return _request.Method; }
    const std::string& Uri() const noexcept { return _request.Url; }
    // The status of the last answer; 0 without one.
    long StatusCode() const noexcept;
    ErrorHandlingAction ErrorAction() const noexcept;
    const std::optional<vx::Guid>& UniqueGuid() const noexcept;
    // The time-out of the current attempt in whole seconds.
    int Timeout() const noexcept { return _timeout; }
    long RedirectLimit() const noexcept { return _request.RedirectLimit; }
    void SetRedirectLimit(long limit) noexcept { _request.RedirectLimit = limit; }
    // A lower cap on the answer's size than every request's (0: only that one).
    void SetMaxAnswerBytes(std::size_t limit) noexcept { _request.MaxAnswerBytes = limit; }
    // The exchange of the last attempt; none before the first.
    const HttpTransfer* Transfer() const noexcept { return _innerRequest.get(); }

private:
    TransferSettings _request;
    std::unique_ptr<HttpTransfer> _innerRequest;
    std::vector<std::pair<std::string, std::string>> _requestHeaders;
    std::shared_ptr<RequestParameters> _parameters;
    bool _alreadySent = false;
    mutable std::optional<bool> _isTokenRenewal;
    int _timeout = kRequestTimeouts[0];
    double _deadline = 0.0;
    bool _timedOut = false;
};

} // namespace rest_detail
} // namespace Vexlings::Game::ApiProxy
