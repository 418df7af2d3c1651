/*
 * Checks a request for null and passes it with its handler to the REST client singleton; the typed
 * templates in the header go through the same two helpers.
 */
#include "utils/extensions/RestExtensions.h"

#include "backend/RestClient.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace rest_detail {

void CheckParameters(const std::shared_ptr<ApiProxy::RequestParameters>& parameters) {
    if (!parameters) throw vx::ArgumentNullException("parameters");
}

ApiProxy::RestClient& Client() { return *ApiProxy::RestClient::Singleton(); }

} // namespace rest_detail

RestCallRoutine<Coroutines::EmptyArgument> CallAsync(std::shared_ptr<ApiProxy::RequestParameters> parameters,
                                                     std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks) {
    // Runs before the client is fetched, so a missing request never touches the singleton.
    rest_detail::CheckParameters(parameters);
    return rest_detail::Client().CallServiceAsync(std::move(parameters), std::move(callbacks));
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
