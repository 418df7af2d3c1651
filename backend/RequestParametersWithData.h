#pragma once
// A REST call with a body (POST or PUT). A byte array is sent raw; any other model value is sent
// as its JSON text in UTF-8. An absent body (a null pointer, an empty optional) makes it a call
// without body.

#include "backend/RequestParameters.h"

#include "models/json/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexlings::Game::ApiProxy {

class RequestParametersWithData : public RequestParameters {
public:
    // An endpoint whose verb is neither POST nor PUT is an invalid-operation error
    // "You cannot call {0} using method {1} while providing data" (URL, verb).
    template <class T>
    RequestParametersWithData(const ParameterlessApiEndpoint& endpoint, T postedData)
        : RequestParametersWithData(endpoint) {
        SetPostedData(std::move(postedData));
    }

    // The endpoint's URL filled with the arguments; the verb is not checked.
    template <class T, class... Args>
    RequestParametersWithData(const ParameterizedApiEndpoint& endpoint, T postedData, const Args&... arguments)
        : RequestParameters(endpoint, arguments...) {
        SetPostedData(std::move(postedData));
    }

    template <class T>
    void SetPostedData(T postedData);
    void SetPostedData(std::vector<std::uint8_t> postedData);
    void ClearPostedData() noexcept;
    bool HasPostedData() const noexcept { return _postedData != nullptr; }
    bool IsRawData() const noexcept { return _isRaw; }
    // The ids a body of whole numbers asks for (a 404 answer names them); empty for any other body.
    const std::vector<std::int32_t>& RequestedIds() const noexcept { return _requestedIds; }

    // The body as sent, made by a writer that holds its own reference to the body, so a worker
    // thread may run it while the parameters change. Empty without a body.
    std::function<std::string()> GetBodyWriter() const;

private:
    explicit RequestParametersWithData(const ParameterlessApiEndpoint& endpoint);

    template <class T> struct IsSharedPointer : std::false_type {};
    template <class T> struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static bool IsAbsent(const T& value) {
        if constexpr (IsSharedPointer<T>::value) return value == nullptr;
        else if constexpr (IsOptional<T>::value) return !value.has_value();
        else return false;
    }

    std::shared_ptr<const void> _postedData;
    std::string (*_writeBody)(const void* body) = nullptr;
    bool _isRaw = false;
    std::vector<std::int32_t> _requestedIds;
};

template <class T>
void RequestParametersWithData::SetPostedData(T postedData) {
    if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        SetPostedData(std::vector<std::uint8_t>(std::move(postedData)));
    } else {
        if (IsAbsent(postedData)) {
            ClearPostedData();
            return;
        }
        if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) _requestedIds = postedData;
        else _requestedIds.clear();
        _postedData = std::make_shared<const T>(std::move(postedData));
        _writeBody = [](const void* body) { return Models::Extensions::ToJson(*static_cast<const T*>(body)); };
        _isRaw = false;
    }
}

} // namespace Vexlings::Game::ApiProxy
