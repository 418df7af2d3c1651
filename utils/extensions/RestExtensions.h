#pragma once
// The REST family of the program-wide helpers: the one entry point through which code issues a
// request to its own backend. It only checks the request and hands it to the REST client, which
// starts it as a routine and reports the outcome to the handler; failures are never thrown here.
// The helpers sit below the REST client: a caller of the typed forms includes backend/RestClient.h,
// where the client's templates they instantiate are defined.

#include "runtime/callbacks/Callbacks.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/Coroutine.h"

#include <memory>

namespace Vexlings::Game::ApiProxy {
class RequestParameters;
class RestClient;
} // namespace Vexlings::Game::ApiProxy

namespace Vexlings::Game::Utils::ExtensionMethods {

// The routine of one call, as the REST client starts it (RestClient::CallRoutine<TRes>).
template <class TRes>
using RestCallRoutine = std::shared_ptr<Coroutines::Coroutine<std::shared_ptr<ApiProxy::RequestParameters>, TRes>>;

// A missing request is an argument-null error "parameters", thrown at once: no routine starts and
// the handler hears nothing.
RestCallRoutine<Coroutines::EmptyArgument> CallAsync(
    std::shared_ptr<ApiProxy::RequestParameters> parameters,
    std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks = nullptr);

namespace rest_detail {
void CheckParameters(const std::shared_ptr<ApiProxy::RequestParameters>& parameters);
ApiProxy::RestClient& Client();
// The client reached through a template of the result type, so that the calls below are resolved
// where they are instantiated, in a caller that knows the client.
template <class TRes>
ApiProxy::RestClient& ClientFor() {
    return Client();
}
} // namespace rest_detail

// The answer is read as TRes and reaches the typed handler.
template <class TRes>
RestCallRoutine<TRes> CallAsync(std::shared_ptr<ApiProxy::RequestParameters> parameters,
                                std::shared_ptr<Battlefield::GUI::Callbacks<TRes>> callbacks) {
    rest_detail::CheckParameters(parameters);
    return rest_detail::ClientFor<TRes>().template CallServiceAsync<TRes>(std::move(parameters), std::move(callbacks));
}

// The answer is read as TRes; the plain handler hears of start, success and failure only.
template <class TRes>
RestCallRoutine<TRes> CallAsync(std::shared_ptr<ApiProxy::RequestParameters> parameters,
                                std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks = nullptr) {
    rest_detail::CheckParameters(parameters);
    return rest_detail::ClientFor<TRes>().template CallServiceAsync<TRes>(std::move(parameters), std::move(callbacks));
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
