#pragma once
// The description of one REST call: URL, verb, error policy, content type, extra headers, how the
// call authenticates and whether it is non-repeatable. Built from an endpoint of the table; a
// caller may change any field afterwards. Calls with a body use RequestParametersWithData.

#include "backend/ApiConfig.h"
#include "backend/ErrorHandlingAction.h"
#include "backend/HttpMethod.h"

#include "base/types/Guid.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::ApiProxy {

namespace rest_detail {
class VexlingsWebRequest;
}

class RequestParameters {
public:
    // The header lines of a request, in the order they are sent.
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    // URL, verb, non-repeatability and error policy from the endpoint.
    explicit RequestParameters(const ParameterlessApiEndpoint& endpoint);
    // The same, with the endpoint's URL filled with the arguments.
    template <class... Args>
    RequestParameters(const ParameterizedApiEndpoint& endpoint, const Args&... arguments)
        : RequestParameters(endpoint.GetUrl(arguments...), endpoint) {}
    virtual ~RequestParameters() = default;

    // Writes the request's own headers, in this order: "Content-Type", the additional headers as
    // added, and for a non-repeatable call the request GUID (made on first use and then kept, so a
    // repeat of the same call carries the same GUID); then gives the request DenyAccessTokenRenewal.
    // "Accept" and "Authorization" are the client's.
    void SetupHeaders(rest_detail::VexlingsWebRequest& request);
    // A non-repeatable call gets a new request GUID; nothing otherwise.
    void GenerateNewGuidIfPresent();

    // Absolute URL of the call.
    std::string Url;
    HttpMethod Method;
    // Callers that post raw bytes set "application/octet-stream".
    std::string ContentType = "application/json";
    ErrorHandlingAction ErrorAction;
    // No "Authorization" header at all.
    bool AnonymousAccess = false;
    bool IsCriticalCall;
    // Sent unchanged, in the order they were added.
    HeaderList AdditionalHeaders;
    // When set and not empty, sent as the "Authorization" header in place of the bearer token.
    std::optional<std::string> Authorization;
    // The request GUID of a non-repeatable call.
    std::optional<vx::Guid> UniqueGuid;
    // A 401 answer fails the call at once instead of renewing the access token (set on the re-issue
    // that follows a renewal, so one call never renews twice).
    bool DenyAccessTokenRenewal = false;

    // The local file of the HTTP cache for this call; none for calls that are not cached. Written
    // with forward slashes only, whatever separator the caller used.
    void SetCachePath(std::string path);
    const std::optional<std::string>& CachePath() const noexcept { return _cachePath; }

protected:
    RequestParameters(std::string url, const ApiEndpoint& endpoint);

private:
    std::optional<std::string> _cachePath;
};

} // namespace Vexlings::Game::ApiProxy
