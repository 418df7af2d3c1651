#include "backend/RequestParameters.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

RequestParameters::RequestParameters(const ParameterlessApiEndpoint& endpoint)
    : Url(endpoint.GetUrl()), Method(endpoint.Method()), ErrorAction(endpoint.ErrorAction()),
      IsCriticalCall(endpoint.IsCriticalCall()) {}

RequestParameters::RequestParameters(std::string url, const ApiEndpoint& endpoint)
    : Url(std::move(url)), Method(endpoint.Method()), ErrorAction(endpoint.ErrorAction()),
      IsCriticalCall(endpoint.IsCriticalCall()) {}

void RequestParameters::SetupHeaders(HeaderList& headers) {
    headers.emplace_back("Content-Type", ContentType);
    for (const auto& header : AdditionalHeaders) headers.push_back(header);
    if (IsCriticalCall) {
        if (!UniqueGuid.has_value()) UniqueGuid = vx::Guid::NewGuid();
        headers.emplace_back(ApiConfig::NON_REPEATABLE_REQUEST_HEADER, UniqueGuid->ToString());
    }
}

void RequestParameters::GenerateNewGuidIfPresent() {
    if (UniqueGuid.has_value()) UniqueGuid = vx::Guid::NewGuid();
}

void RequestParameters::SetCachePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    _cachePath = std::move(path);
}

} // namespace Vexlings::Game::ApiProxy
