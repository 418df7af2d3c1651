#include "backend/RestClient.h"

#include "backend/ApiCommunicationException.h"
#include "backend/ApiServerSideException.h"
#include "backend/AuthenticationManager.h"
#include "backend/Extensions.h"
#include "backend/TransportSecurity.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "utils/settings/RemoteConfig.h"
#include "utils/exceptions/DesignerException.h"
#include "utils/exceptions/IncorrectParameterException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/prefs/Prefs.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "base/codec/Base64.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "base/text/Utf.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/BuildSettings.h"

#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <span>
#include <string_view>

namespace Vexlings::Game::ApiProxy {

namespace rest_detail {

namespace {

// How much of an answer's body goes into a failure's message, and of an unreadable answer into
// the log.
constexpr std::size_t kErrorBodyExcerpt = 200;
constexpr std::size_t kLoggedBodyExcerpt = 1000;

} // namespace

void LogDeserializationFailure(const std::string& typeName, const std::string& content) {
    std::string excerpt = Excerpt(content, kLoggedBodyExcerpt);
    if (excerpt.size() != content.size()) excerpt += vx::Format(" ({0} bytes in all)", content.size());
    Engine::Debug::LogWarning(vx::Format("Failed to deserialize into {0}: {1}", typeName, excerpt));
}

std::string DefaultErrorText(const std::string& message) {
    const bool blank = std::all_of(message.begin(), message.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE() : message;
}

void DisplayError(const std::exception_ptr& e, const std::string& message, bool useRiruva) {
    Utils::InterfaceHooks::ShowErrorMessageDisplay(e, DefaultErrorText(message), useRiruva);
}

void AskForRetry(const std::exception_ptr& e, std::function<void()> retry, std::function<void()> cancel) {
    using Utils::InterfaceHooks;
    if (InterfaceHooks::ShouldErrorBeLogged(e)) Engine::Debug::LogException(e);
    InterfaceHooks::MessageBox box;
    box.Text = Extensions::GetUserMessage(e, "");
    box.Title = "Communication error";
    box.ProceedText = "Retry";
    box.CancelText = "Cancel";
    box.Icon = InterfaceHooks::BoxIcon::Error;
    box.OnAnswer = [retry, cancel](InterfaceHooks::BoxAnswer answer) {
        if (answer == InterfaceHooks::BoxAnswer::Cancel) cancel();
        else retry();
    };
    // Nobody can be asked while the application shuts down: the failure stands.
    if (!InterfaceHooks::ShowMessageBoxDisplay(std::move(box))) cancel();
}

std::shared_ptr<VexlingsWebRequest> MakeRequest(const std::shared_ptr<RequestParameters>& parameters, bool textual,
                                                AnswerReader reader) {
    TransferSettings settings;
    settings.Url = parameters->Url;
    settings.Method = parameters->Method;
    settings.Reader = std::move(reader);
    if (const auto* withData = dynamic_cast<const RequestParametersWithData*>(parameters.get());
        withData != nullptr && withData->HasPostedData())
        settings.Body = std::make_shared<RequestBody>(withData->GetBodyWriter());
    // A call without body is a GET, or a POST with an empty body; no endpoint uses another verb.
    else if (parameters->Method != HttpMethod::Get && parameters->Method != HttpMethod::Post)
        throw vx::NotSupportedException(vx::Format("{0} is not supported for a request without body", parameters->Method));
    auto request = std::make_shared<VexlingsWebRequest>(std::move(settings), parameters);
    if (textual) request->SetRequestHeader("Accept", "application/json");
    parameters->SetupHeaders(*request);
    return request;
}


namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` holds `needle` (lower case) at `at`, in any letter case.
bool HasAt(std::string_view text, std::size_t at, std::string_view needle) {
    if (at > text.size() || text.size() - at < needle.size()) return false;
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (LowerAscii(text[at + i]) != needle[i]) return false;
    return true;
}

// Whether the text holds `needle` (lower case) anywhere, in any letter case; no copy of the text.
bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at)
        if (HasAt(text, at, needle)) return true;
    return false;
}

// The search for the first element of one tag (a heading when `tag` is "h": "h" and one digit, the
// closing digit free) opened without attributes and closed on the same line, in any letter case.
struct ElementSearch {
    explicit ElementSearch(std::string_view name, bool isHeading = false) : tag(name), heading(isHeading) {}

    std::string_view tag;
    bool heading = false;
    // Where the inner text of the earliest opening tag of the current line starts; npos when none.
    std::size_t open = std::string_view::npos;
    std::optional<std::string_view> inner;

    // The position after "tag>" (with its digit for a heading) at `at`; npos when it is not there.
    std::size_t TagEnd(std::string_view text, std::size_t at) const {
        if (!HasAt(text, at, tag)) return std::string_view::npos;
        std::size_t end = at + tag.size();
        if (heading) {
            if (end >= text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return std::string_view::npos;
            ++end;
        }
        return end < text.size() && text[end] == '>' ? end + 1 : std::string_view::npos;
    }
};

// The page summary's elements in one pass over the page, which stops once all are found: the
// element of a tag is the earliest opening tag of the first line where one is closed after it, up
// to that first closing tag. So a page of any size costs time in proportion to its size, however
// many tags it opens.
void FindElements(std::string_view page, std::span<ElementSearch> searches) {
    std::size_t left = searches.size();
    for (std::size_t at = page.find_first_of("<\n"); at != std::string_view::npos && left > 0;
         at = page.find_first_of("<\n", at + 1)) {
        if (page[at] == '\n') {
            for (auto& search : searches) search.open = std::string_view::npos;
            continue;
        }
        const bool closing = at + 1 < page.size() && page[at + 1] == '/';
        for (auto& search : searches) {
            if (search.inner) continue;
            if (closing) {
                if (search.open != std::string_view::npos && search.TagEnd(page, at + 2) != std::string_view::npos) {
                    search.inner = page.substr(search.open, at - search.open);
                    --left;
                }
            } else if (search.open == std::string_view::npos) {
                search.open = search.TagEnd(page, at + 1);
            }
        }
    }
}

} // namespace

std::string FormatErrorMessageFromReturnedHtmlPage(const std::string& html, const std::string& uri) {
    ElementSearch searches[] = {ElementSearch("title"), ElementSearch("h", true), ElementSearch("p")};
    FindElements(html, searches);
    // Each part is shown cut to the length of the other error texts: a page is no message.
    const auto part = [](const ElementSearch& search, const char* format) {
        return search.inner ? vx::Format(format, Excerpt(*search.inner, kErrorBodyExcerpt)) : std::string();
    };
    return "HTML Page returned. Details:" + part(searches[0], "\nTitle: {0}") + part(searches[1], "\nHeader: {0}") +
           part(searches[2], "\nParagraph: {0}") + "\n" + uri;
}

bool IsHtmlPage(std::string_view body) { return ContainsIgnoringCase(body, "<html>"); }

void Log(Engine::LogType type, const RequestParameters& parameters, const std::string& message) {
    const std::string line =
        vx::Format("REST {0} {1}{2}] {3}{4}", UpperCase(ToString(parameters.Method)), WithoutQuery(parameters.Url),
                   parameters.DenyAccessTokenRenewal ? " - after Token renewal" : "", message,
                   parameters.UniqueGuid ? vx::Format(" [ID:{0}]", parameters.UniqueGuid->ToString()) : std::string());
    switch (type) {
    case Engine::LogType::Warning: Engine::Debug::LogWarning(line); break;
    case Engine::LogType::Error: Engine::Debug::LogError(line); break;
    default: Engine::Debug::Log(line); break;
    }
}

std::exception_ptr NotFoundFailure(const std::type_info& entityType, const RequestParameters& parameters) {
    std::vector<std::int32_t> ids;
    if (const auto* withData = dynamic_cast<const RequestParametersWithData*>(&parameters)) ids = withData->RequestedIds();
    return std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(entityType, ids));
}

bool IsUnauthorizedAccess(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const vx::UnauthorizedAccessException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr UnauthorizedFailure(const std::string& message) {
    return std::make_exception_ptr(vx::UnauthorizedAccessException(message));
}

void LogCallFailure(const std::exception_ptr& failure, long status, const RequestParameters& parameters) {
    if (IsUnauthorizedAccess(failure)) return;
    Engine::Debug::LogException(failure);
    std::string lowerUrl = parameters.Url;
    std::transform(lowerUrl.begin(), lowerUrl.end(), lowerUrl.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Bodies that carry credentials or tokens never reach the log (a store receipt holds its purchase
    // token, a push registration id addresses the device); nor does a match-log batch, since
    // logged errors join the match log and the batch would be copied into the next one.
    const bool credentials = lowerUrl.find("password") != std::string::npos ||
                             parameters.Url == ApiConfig::Urls::RegisterAccount().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::LoginWithExternalAccount().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::BindExternalAccount().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::Token().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::RegisterPushNotificationsId().GetUrl() ||
                             lowerUrl.find("purchase/iap/") != std::string::npos ||
                             parameters.Url == ApiConfig::Urls::MatchLog().GetUrl();
    std::string sending = "nothing";
    if (const auto* withData = dynamic_cast<const RequestParametersWithData*>(&parameters); withData && withData->HasPostedData()) {
        if (credentials) sending = ">> HIDDEN CONTENT <<";
        else if (withData->IsRawData()) sending = "< raw bytes >";
        else sending = withData->GetBodyWriter()();
    }
    Engine::Debug::LogException(ApiCommunicationException(
        vx::Format("{0} while calling {1} {2}, sending ", status, UpperCase(ToString(parameters.Method)),
                   WithoutQuery(parameters.Url)) +
            sending,
        {}, static_cast<int>(status), nullptr, parameters.ErrorAction));
}

bool IsLoginReissued() { return StoredAccessToken() == RestClient::LOGIN_REISSUED; }

std::string StoredAccessToken() { return AuthenticationManager::AccessToken().value_or(""); }

namespace {

// The form of a token request: fields percent-encoded, joined by "&".
std::vector<std::uint8_t> FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += '&';
        for (const std::string* part : {&name, &value}) {
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                    text += static_cast<char>(c);
                } else {
                    text += '%';
                    text += kDigits[c >> 4];
                    text += kDigits[c & 0x0f];
                }
            }
            if (part == &name) text += '=';
        }
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

std::shared_ptr<RequestParametersWithData> TokenRequest(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::Token(), FormBody(fields));
    parameters->AnonymousAccess = true;
    parameters->ContentType = "application/x-www-form-urlencoded";
    return parameters;
}

std::string ClientId() {
    // Until the platform detection stores the device's type, the processor's family stands in.
    ClientType type = AuthenticationManager::ClientType();
    if (type == ClientType::Undefined) type = RestClient::ClientFamily();
    return vx::Format("{0}", static_cast<std::int32_t>(type));
}

} // namespace rest_detail

RestClient::CallRoutine<Utils::Coroutines::EmptyArgument> RestClient::CallServiceAsync(
    Parameters parameters, std::shared_ptr<Callbacks<>> callbacks) {
    return CallServiceAsync<Utils::Coroutines::EmptyArgument>(std::move(parameters), std::move(callbacks));
}

void RestClient::AddErrorHandlingToDefaultCallbacks(Callbacks<>& inner, std::shared_ptr<Callbacks<>> callbacks,
                                                    Parameters parameters, std::function<void()> reissue) {
    inner.SetRootControlErrorMessageDisplaying(false);
    const ErrorHandlingAction errorAction = parameters->ErrorAction;
    const bool askForRetry = errorAction == ErrorHandlingAction::AskForRetry;
    inner.AddFailureHandler(
        [callbacks = std::move(callbacks), parameters = std::move(parameters), reissue = std::move(reissue),
         errorAction](std::string message, std::exception_ptr e) {
            // A full log-in is under way: the refusal is expected and the log-in shows what is needed.
            if (rest_detail::IsUnauthorizedAccess(e) && rest_detail::IsLoginReissued()) return;
            switch (errorAction) {
            case ErrorHandlingAction::AskForRetry:
                rest_detail::AskForRetry(
                    e,
                    [callbacks, parameters, reissue] {
                        // The re-issued call starts the caller's handler once more, so that this
                        // success only counts the failed call's end: the handler completes when
                        // the re-issued call does, with its outcome.
                        parameters->GenerateNewGuidIfPresent();
                        reissue();
                        Utils::CallbacksExtensions::Succeed(callbacks);
                    },
                    [callbacks, message, e] { Utils::CallbacksExtensions::Fail(callbacks, message, e); });
                break;
            case ErrorHandlingAction::ShowError: rest_detail::DisplayError(e, message, true); break;
            default: break;
            }
        },
        askForRetry);
}

std::string RestClient::ClientSecret() { return Engine::BuildSettings::Get("ClientSecret", "vxdev-0001"); }

void RestClient::InitializeOnAwake() {
    // A new client never starts with the full-log-in marker.
    if (rest_detail::IsLoginReissued()) AuthenticationManager::SetAccessToken(std::nullopt);
}

void RestClient::InitializeOnStart() { Utils::InterfaceHooks::FollowClientConnections(); }

namespace {

// Sends a token request; the answer, of any status, is then on the request.
Utils::Coroutines::StepSequence<> SendTokenRequest(const std::shared_ptr<rest_detail::VexlingsWebRequest>& request) {
    for (auto send = RestClient::SendRequest(request); send.MoveNext();) co_yield send.Current();
    request->Transfer()->ThrowIfFailed();
}

// A token answer: a granted token is taken into use (true); a refused grant (401 or
// "invalid_grant") gives false; any other failure is thrown.
bool TakeTokenAnswer(const rest_detail::HttpTransfer& transfer, const RequestParameters& parameters) {
    if (transfer.Status() == 200 || transfer.Status() == 201) {
        RestClient::UseNewToken(Models::Extensions::ParseJson<LocalToken>(transfer.Body()));
        return true;
    }
    if (transfer.Status() == 401) return false;
    const std::exception_ptr failure = RestClient::ProcessGenericError(transfer, parameters);
    if (!rest_detail::IsUnauthorizedAccess(failure)) std::rethrow_exception(failure);
    return false;
}

} // namespace

Utils::Coroutines::StepSequence<bool> RestClient::TryCredentialsLogin(LoginCredentials loginDetails,
                                                                      std::shared_ptr<Callbacks<bool>> /*callbacks*/) {
    auto parameters = rest_detail::TokenRequest({{"username", loginDetails.Email},
                                                 {"password", loginDetails.Password},
                                                 {"grant_type", "password"},
                                                 {"client_id", rest_detail::ClientId()},
                                                 {"client_secret", ClientSecret()}});
    parameters->AdditionalHeaders = {{"X-Device-Guid", AuthenticationManager::UniqueDeviceGuid()},
                                     {"Accept", "application/json"}};
    rest_detail::LogInfo(*parameters, "Trying credentials login...");
    const auto request = rest_detail::MakeRequest(parameters, false, {});
    for (auto send = SendTokenRequest(request); send.MoveNext();) co_yield send.Current();
    const rest_detail::HttpTransfer& transfer = *request->Transfer();
    if (TakeTokenAnswer(transfer, *parameters)) {
        co_yield true;
        co_return;
    }
    Engine::Debug::LogWarning(vx::Format("{0} was unable to login with provided credentials (status code: {1}). Response: {2}",
                                         loginDetails.Email, transfer.Status(),
                                         rest_detail::Excerpt(transfer.Body(), rest_detail::kErrorBodyExcerpt)));
    co_yield false;
}

Utils::Coroutines::StepSequence<bool> RestClient::RefreshAccessToken(std::string currentAccessToken,
                                                                     std::shared_ptr<Callbacks<bool>> /*callbacks*/) {
    const std::string stored = rest_detail::StoredAccessToken();
    RestClient* client = Singleton();
    const bool recent = client != nullptr &&
                        (Engine::Clock::UtcNow() - client->_lastSuccessfulAuthentication).TotalSeconds() <
                            kRecentAuthenticationSeconds;
    if (stored != currentAccessToken || stored == LOGIN_REISSUED || recent) {
        Engine::Debug::Log("No need to re-authenticate, retrying original request..");
        co_yield true;
        co_return;
    }
    const auto refreshToken = AuthenticationManager::RefreshToken();
    if (!refreshToken) {
        Engine::Debug::Log("No refresh token available: showing login screen.");
        ShowLoginScreen();
        co_return;
    }
    auto parameters = rest_detail::TokenRequest({{"refresh_token", *refreshToken},
                                                 {"grant_type", "refresh_token"},
                                                 {"client_id", rest_detail::ClientId()},
                                                 {"client_secret", ClientSecret()}});
    rest_detail::LogInfo(*parameters, "Refreshing the access token");
    const auto request = rest_detail::MakeRequest(parameters, false, {});
    for (auto send = SendTokenRequest(request); send.MoveNext();) co_yield send.Current();
    const rest_detail::HttpTransfer& transfer = *request->Transfer();
    if (TakeTokenAnswer(transfer, *parameters)) {
        co_yield true;
        co_return;
    }
    AuthenticationManager::SetRefreshToken(std::nullopt);
    Engine::Debug::LogWarning("Token renewal error: " + rest_detail::Excerpt(transfer.Body(), rest_detail::kErrorBodyExcerpt));
    ShowLoginScreen();
}

std::shared_ptr<Utils::Coroutines::Coroutine<LoginCredentials, bool>> RestClient::StartCredentialsLogin(
    LoginCredentials loginDetails, std::shared_ptr<Callbacks<bool>> callbacks) {
    using Method = Utils::Coroutines::CoroutineMethod<LoginCredentials, bool>;
    auto routine = std::make_shared<Utils::Coroutines::Coroutine<LoginCredentials, bool>>(
        Method(&RestClient::TryCredentialsLogin), std::move(callbacks), Utils::Coroutines::SchedulerSegment::FrameUpdate);
    routine->Start(std::move(loginDetails));
    return routine;
}

std::shared_ptr<Utils::Coroutines::Coroutine<std::string, bool>> RestClient::StartAccessTokenRefresh(
    std::string currentAccessToken, std::shared_ptr<Callbacks<bool>> callbacks) {
    using Method = Utils::Coroutines::CoroutineMethod<std::string, bool>;
    // Renewals wait for each other as long as it takes (10,000,000 s).
    auto routine = std::make_shared<Utils::Coroutines::Coroutine<std::string, bool>>(
        Method(&RestClient::RefreshAccessToken), kRefreshLock, std::move(callbacks), 1.0e7f,
        Utils::Coroutines::SchedulerSegment::FrameUpdate);
    routine->Start(std::move(currentAccessToken));
    return routine;
}

void RestClient::UseNewToken(const LocalToken& newToken) {
    // The hub token is read first: an answer whose hub token names no device stores nothing, so the
    // stored tokens and the device id always belong to one log-in.
    std::optional<std::string> hubToken;
    if (newToken.iot_token && !newToken.iot_token->empty()) {
        const std::vector<std::uint8_t> decoded = vx::Base64Decode(*newToken.iot_token);
        hubToken.emplace(decoded.begin(), decoded.end());
        AuthenticationManager::DeviceIdOfHubToken(*hubToken);
    }
    if (newToken.access_token == rest_detail::StoredAccessToken()) {
        Engine::Debug::LogError("The same access token was obtained again");
    } else {
        AuthenticationManager::SetAccessToken(newToken.access_token);
        Engine::Debug::Log("New tokens obtained");
    }
    if (newToken.refresh_token && !newToken.refresh_token->empty()) AuthenticationManager::SetRefreshToken(newToken.refresh_token);
    else Engine::Debug::Log("No refresh token obtained");
    if (RestClient* client = Singleton()) client->_lastSuccessfulAuthentication = Engine::Clock::UtcNow();
    if (hubToken) {
        if (*hubToken != AuthenticationManager::IoTToken().value_or("")) AuthenticationManager::SetIoTToken(hubToken);
        else Engine::Debug::LogError("The same message hub token was obtained again");
    }
}

void RestClient::ShowLoginScreen() {
    AuthenticationManager::SetAccessToken(std::string(LOGIN_REISSUED));
    AuthenticationManager::SetRefreshToken(std::nullopt);
    Utils::Prefs::Set(Utils::PrefString::PushNotificationsId, "");
    // A log-in that is already running goes on; otherwise a new one begins.
    if (!AuthenticationManager::ManuallyLoggedOut() && AuthenticationManager::CanBeInstancedNow())
        AuthenticationManager::Singleton()->StartLoginProcess();
}

bool RestClient::InvalidateAccessToken(const std::string& tokenToInvalidate) {
    if (rest_detail::StoredAccessToken() != tokenToInvalidate) return false;
    AuthenticationManager::SetAccessToken(std::nullopt);
    if (RestClient* client = Singleton()) client->_lastSuccessfulAuthentication = vx::DateTime::MinValue;
    return true;
}

std::exception_ptr RestClient::ProcessGenericError(const rest_detail::HttpTransfer& transfer,
                                                   const RequestParameters& parameters) {
    const long status = transfer.Status();
    const std::string& body = transfer.Body();
    const auto& model = transfer.ErrorModel();
    if (!model) {
        const bool htmlPage = transfer.HtmlSummary() || rest_detail::IsHtmlPage(body);
        // The hosting platform answers with its own page while the service is down: remote
        // configuration may have announced a maintenance since it was last read.
        if (htmlPage) Utils::RemoteConfig::Refresh();
        const std::string message =
            htmlPage
                ? (transfer.HtmlSummary() ? *transfer.HtmlSummary()
                                          : rest_detail::FormatErrorMessageFromReturnedHtmlPage(body, rest_detail::WithoutQuery(transfer.Url())))
                : vx::Format("There has been a problem communicating with API{2}.\n{0}: {1}", status,
                             rest_detail::Excerpt(body, rest_detail::kErrorBodyExcerpt),
                             parameters.UniqueGuid ? vx::Format(" (GUID: {0})", parameters.UniqueGuid->ToString()) : std::string());
        return std::make_exception_ptr(ApiCommunicationException(message, body, static_cast<int>(status),
                                                                 transfer.ErrorModelFailure(), parameters.ErrorAction));
    }
    const std::string userMessage = model->message.value_or("");
    std::string technicalMessage = model->exceptionMessage.value_or("");
    if (technicalMessage.empty()) technicalMessage = userMessage;
    if (userMessage.find("invalid_grant") != std::string::npos) return rest_detail::UnauthorizedFailure("Invalid grant");

    const std::string type = model->exceptionType.value_or("");
    std::exception_ptr mapped;
    if (type == "Vexlings.Exceptions.UnallowedOperationException") {
        mapped = std::make_exception_ptr(Exceptions::UnallowedOperationException(technicalMessage, userMessage));
    } else if (type == "Vexlings.Exceptions.ConnectivityException") {
        mapped = std::make_exception_ptr(Exceptions::ConnectivityException(technicalMessage, userMessage));
    } else if (type == "Vexlings.Exceptions.IncorrectParameterException") {
        mapped = std::make_exception_ptr(Exceptions::IncorrectParameterException(technicalMessage, userMessage));
    } else if (type == "Vexlings.Exceptions.DesignerException") {
        mapped = std::make_exception_ptr(Exceptions::DesignerException(technicalMessage, userMessage));
    } else {
        mapped = std::make_exception_ptr(
            UnknownServerException(model->exceptionType, model->statusCode, model->exceptionMessage, model->message));
        Engine::Debug::LogException(mapped);
    }
    return std::make_exception_ptr(
        ApiServerSideException(static_cast<int>(status), mapped, model->stackTrace.value_or(""), parameters.ErrorAction));
}

ClientType RestClient::ClientFamily() {
    static const ClientType clientFamily = [] {
        std::string architecture = "undetermined";
        if (utsname names{}; ::uname(&names) == 0 && names.machine[0] != '\0') architecture = names.machine;
        std::transform(architecture.begin(), architecture.end(), architecture.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

        struct Family {
            const char* Architecture;
            ClientType Client;
        };
        static constexpr Family kFamilies[] = {
            {"x86_64", ClientType::Android_Intel_64},  {"x64", ClientType::Android_Intel_64},
            {"x86", ClientType::Android_Intel_32},     {"i386", ClientType::Android_Intel_32},
            {"i686", ClientType::Android_Intel_32},    {"ia32", ClientType::Android_Intel_32},
            {"aarch64", ClientType::Android_Arm_64},   {"armv8", ClientType::Android_Arm_64},
            {"arm64-v8a", ClientType::Android_Arm_64}, {"arm64", ClientType::Android_Arm_64},
            {"armeabi", ClientType::Android_Arm_32},   {"armeabi-v7a", ClientType::Android_Arm_32},
            {"aarch32", ClientType::Android_Arm_32},   {"armv7l", ClientType::Android_Arm_32},
            {"armv8l", ClientType::Android_Arm_32},
        };
        ClientType client = ClientType::Android_Arm_32;
        const auto found = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                        [&](const Family& family) { return architecture == family.Architecture; });
        if (found != std::end(kFamilies)) {
            client = found->Client;
        } else {
            Engine::Debug::LogException(vx::InvalidOperationException(
                vx::Format("Cannot determine ClientType for {0}. Defaulting to {1}.", architecture, ToString(client))));
        }
        Engine::Debug::Log(vx::Format("Determined {0} client type (architecture: {1})", ToString(client), architecture));
        return client;
    }();
    return clientFamily;
}

} // namespace Vexlings::Game::ApiProxy
