#pragma once
// The REST family of the program-wide helpers: the one entry point through which code issues a
// request to its own backend. It only checks the request and hands it to the REST client, which
// starts it as a routine and reports the outcome to the handler; failures are never thrown here.

#include "backend/RestClient.h"

#include <memory>

namespace Vexlings::Game::Utils::ExtensionMethods {

// A missing request is an argument-null error "parameters", thrown at once: no routine starts and
// the handler hears nothing.
ApiProxy::RestClient::CallRoutine<Coroutines::EmptyArgument> CallAsync(
    std::shared_ptr<ApiProxy::RequestParameters> parameters,
    std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks = nullptr);

namespace rest_detail {
void CheckParameters(const std::shared_ptr<ApiProxy::RequestParameters>& parameters);
ApiProxy::RestClient& Client();
} // namespace rest_detail

// The answer is read as TRes and reaches the typed handler.
template <class TRes>
ApiProxy::RestClient::CallRoutine<TRes> CallAsync(std::shared_ptr<ApiProxy::RequestParameters> parameters,
                                                  std::shared_ptr<Battlefield::GUI::Callbacks<TRes>> callbacks) {
    rest_detail::CheckParameters(parameters);
    return rest_detail::Client().CallServiceAsync<TRes>(std::move(parameters), std::move(callbacks));
}

// The answer is read as TRes; the plain handler hears of start, success and failure only.
template <class TRes>
ApiProxy::RestClient::CallRoutine<TRes> CallAsync(std::shared_ptr<ApiProxy::RequestParameters> parameters,
                                                  std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks = nullptr) {
    rest_detail::CheckParameters(parameters);
    return rest_detail::Client().CallServiceAsync<TRes>(std::move(parameters), std::move(callbacks));
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
