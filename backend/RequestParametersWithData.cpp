#include "backend/RequestParametersWithData.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Game::ApiProxy {

RequestParametersWithData::RequestParametersWithData(const ParameterlessApiEndpoint& endpoint)
    : RequestParameters(endpoint) {
    if (endpoint.Method() != HttpMethod::Post && endpoint.Method() != HttpMethod::Put)
        throw vx::InvalidOperationException(vx::Format("You cannot call {0} using method {1} while providing data",
                                                       endpoint.GetUrl(), ToString(endpoint.Method())));
}

void RequestParametersWithData::SetPostedData(std::vector<std::uint8_t> postedData) {
    _postedData = std::make_shared<const std::vector<std::uint8_t>>(std::move(postedData));
    _writeBody = [](const void* body) {
        const auto& bytes = *static_cast<const std::vector<std::uint8_t>*>(body);
        return std::string(bytes.begin(), bytes.end());
    };
    _isRaw = true;
    _requestedIds.clear();
}

void RequestParametersWithData::ClearPostedData() noexcept {
    _postedData.reset();
    _writeBody = nullptr;
    _isRaw = false;
    _requestedIds.clear();
}

std::function<std::string()> RequestParametersWithData::GetBodyWriter() const {
    if (!_postedData) return {};
    return [body = _postedData, write = _writeBody] { return write(body.get()); };
}

} // namespace Vexlings::Game::ApiProxy
