#include "backend/RequestParameters.h"

#include "backend/VexlingsWebRequest.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

RequestParameters::RequestParameters(const ParameterlessApiEndpoint& endpoint)
    : Url(endpoint.GetUrl()), Method(endpoint.Method()), ErrorAction(endpoint.ErrorAction()),
      IsCriticalCall(endpoint.IsCriticalCall()) {}

RequestParameters::RequestParameters(std::string url, const ApiEndpoint& endpoint)
    : Url(std::move(url)), Method(endpoint.Method()), ErrorAction(endpoint.ErrorAction()),
      IsCriticalCall(endpoint.IsCriticalCall()) {}

void RequestParameters::SetupHeaders(rest_detail::VexlingsWebRequest& request) {
    request.SetRequestHeader("Content-Type", ContentType);
    for (const auto& [name, value] : AdditionalHeaders) request.SetRequestHeader(name, value);
    if (IsCriticalCall) {
        if (!UniqueGuid.has_value()) UniqueGuid = vx::Guid::NewGuid();
        request.SetRequestHeader(ApiConfig::NON_REPEATABLE_REQUEST_HEADER, UniqueGuid->ToString());
    }
    request.DenyAccessTokenRenewal = DenyAccessTokenRenewal;
}

void RequestParameters::GenerateNewGuidIfPresent() {
    if (UniqueGuid.has_value()) UniqueGuid = vx::Guid::NewGuid();
}

void RequestParameters::SetCachePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    _cachePath = std::move(path);
}

} // namespace Vexlings::Game::ApiProxy
