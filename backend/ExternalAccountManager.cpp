#include "backend/ExternalAccountManager.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/FacebookManager.h"
#include "backend/IExternalAccountProvider.h"
#include "backend/LocalToken.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "models/account/ExternalAccessModel.h"
#include "models/player/PlayerFull.h"
#include "runtime/ValueHelpers.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"

namespace Vexlings::Game::ApiProxy {

using Battlefield::GUI::Callbacks;
using Models::ExternalAccountProvider;
using Utils::CallbacksExtensions;

namespace {

// The wrapped handler the provider works under: start, success and failure reach the caller.
std::shared_ptr<Callbacks<void>> PrepareHandler(const ExternalAccountManager::Handler& caller, IExternalAccountProvider& provider) {
    auto wrapped = CallbacksExtensions::WrapNew(caller);
    provider.CustomizeCallbacks(wrapped);
    return wrapped;
}

void PostForToken(const ParameterlessApiEndpoint& endpoint, Models::ExternalAccessModel access,
                  const std::shared_ptr<Callbacks<LocalToken>>& token) {
    auto parameters = std::make_shared<RequestParametersWithData>(endpoint, std::move(access));
    AuthenticationManager::AddClientSpecificHeaders(*parameters);
    Utils::ExtensionMethods::CallAsync<LocalToken>(std::move(parameters), token);
}

} // namespace

IExternalAccountProvider& ExternalAccountManager::GetProviderImplementation(ExternalAccountProvider provider) {
    switch (provider) {
    case ExternalAccountProvider::Facebook: return *FacebookManager::Singleton();
    // Sign in with Apple exists on Apple's systems only; this build has no such platform.
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(provider);
    }
}

// The handlers below are linked to the caller's, so a failed request reaches the caller and the
// endpoint's error policy decides what the player sees; each success step runs before its
// completion is passed on. They look the provider up again when they run, since a log-out may
// have replaced its service object meanwhile.
void ExternalAccountManager::Login(Handler callbacks, ExternalAccountProvider providerType) {
    IExternalAccountProvider& provider = GetProviderImplementation(providerType);
    auto wrapped = PrepareHandler(callbacks, provider);
    auto providerLogin = CallbacksExtensions::WrapNew(wrapped);
    providerLogin->AddSuccessHandler([wrapped, providerType] {
        if (AuthenticationManager::IsLoggedIn()) return;
        auto token = CallbacksExtensions::WrapNew<LocalToken>(wrapped);
        token->AddSuccessWithResultHandler([providerType](LocalToken answer) {
            RestClient::UseNewToken(answer);
            GetProviderImplementation(providerType).AdditionalSuccessActionOnLogin();
        });
        PostForToken(ApiConfig::Urls::LoginWithExternalAccount(), GetProviderImplementation(providerType).GetAccessDetails(), token);
    });
    provider.EnsureIsLoggedIn(providerLogin);
}

void ExternalAccountManager::BindAccount(Handler caller, ExternalAccountProvider providerType) {
    IExternalAccountProvider& provider = GetProviderImplementation(providerType);
    auto wrapped = PrepareHandler(caller, provider);
    auto providerLogin = CallbacksExtensions::WrapNew(wrapped);
    providerLogin->AddSuccessHandler([wrapped, providerType] {
        Models::ExternalAccessModel access = GetProviderImplementation(providerType).GetAccessDetails();
        const ExternalAccountProvider bound = access.Provider;
        auto token = CallbacksExtensions::WrapNew<LocalToken>(wrapped);
        token->AddSuccessWithResultHandler([providerType, bound](LocalToken answer) {
            RestClient::UseNewToken(answer);
            if (const auto player = AuthenticationManager::LoggedInPlayer())
                player->ExternalLogins = player->ExternalLogins | bound;
            GetProviderImplementation(providerType).AdditionalSuccessActionOnBinding();
            // The event names the network that was linked: only a social-network binding reports
            // a connection with it.
            if (bound == ExternalAccountProvider::Facebook)
                Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::ConnectedWithFacebook);
        });
        PostForToken(ApiConfig::Urls::BindExternalAccount(), std::move(access), token);
    });
    provider.EnsureIsLoggedIn(providerLogin);
}

void ExternalAccountManager::UnbindAccount(Handler caller, ExternalAccountProvider providerType) {
    auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::UnbindExternalAccount(), providerType);
    IExternalAccountProvider& provider = GetProviderImplementation(providerType);
    auto request = CallbacksExtensions::WrapNew(PrepareHandler(caller, provider));
    request->AddSuccessHandler([providerType] {
        if (const auto player = AuthenticationManager::LoggedInPlayer())
            player->ExternalLogins = static_cast<ExternalAccountProvider>(vx::ToUnderlying(player->ExternalLogins) &
                                                                          ~vx::ToUnderlying(providerType));
        GetProviderImplementation(providerType).AdditionalSuccessActionOnUnbinding();
    });
    Utils::ExtensionMethods::CallAsync(std::move(parameters), request);
}

} // namespace Vexlings::Game::ApiProxy
