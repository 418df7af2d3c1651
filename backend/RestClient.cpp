#include "backend/RestClient.h"

#include "backend/ApiCommunicationException.h"
#include "backend/ApiServerSideException.h"
#include "backend/AuthenticationManager.h"
#include "backend/TransportSecurity.h"
#include "runtime/events/SafeInvoke.h"
#include "data/EntitiesNotFoundException.h"
#include "ui/toolkit/ConnectionProblem.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/exceptions/DesignerException.h"
#include "utils/exceptions/IncorrectParameterException.h"
#include "utils/exceptions/UnallowedOperationException.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/prefs/Prefs.h"
#include "utils/exceptions/UserFriendlyException.h"

#include "base/codec/Base64.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "base/text/Utf.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/BuildSettings.h"

#include <curl/curl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace Vexlings::Game::ApiProxy {

namespace rest_detail {

namespace {

void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsSafeHeaderText(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

// How much of an answer's body goes into a failure's message, and of an unreadable answer into
// the log.
constexpr std::size_t kErrorBodyExcerpt = 200;
constexpr std::size_t kLoggedBodyExcerpt = 1000;

// The largest answer body the client collects; a setting, since what the backend sends may grow.
constexpr std::string_view kMaxAnswerBytesSetting = "ApiMaxAnswerBytes";
constexpr std::int64_t kDefaultMaxAnswerBytes = std::int64_t{64} << 20;

std::size_t MaxAnswerBytes() {
    const std::optional<std::string> setting = Engine::BuildSettings::Find(kMaxAnswerBytesSetting);
    if (!setting) return static_cast<std::size_t>(kDefaultMaxAnswerBytes);
    std::int64_t bytes = 0;
    if (vx::TryParse<std::int64_t>(*setting, bytes) && bytes > 0) return static_cast<std::size_t>(bytes);
    Engine::Debug::LogWarning(vx::Format("The setting {0} is not a positive number of bytes ('{1}'); {2} is used",
                                         kMaxAnswerBytesSetting, *setting, kDefaultMaxAnswerBytes));
    return static_cast<std::size_t>(kDefaultMaxAnswerBytes);
}

// The start of an answer body for a message or a log line, cut on a character boundary.
std::string Excerpt(const std::string& body, std::size_t maxBytes) {
    if (body.size() <= maxBytes) return body;
    return std::string(vx::Utf8Prefix(body, maxBytes)) + "...";
}

} // namespace

struct HttpTransfer::State {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::vector<std::string> headerLines;
    std::function<std::string()> bodyWriter;
    AnswerReader reader;
    std::string certificateAuthorities;
    std::size_t maxAnswerBytes = 0;
    long maxRedirects = 0;
    std::int64_t lastModified = -1; // written by the worker
    bool answerTooLarge = false; // written by the worker
    bool networkFailure = false; // written by the worker before `done`

    std::atomic<bool> aborted{false};
    std::atomic<bool> done{false};
    // Written by the worker before `done`.
    std::exception_ptr failure;
    long status = 0;
    std::string answer;
    std::optional<ApiExceptionModel> errorModel;
    std::exception_ptr errorModelFailure;

    void Run() noexcept;
    void Finish(std::exception_ptr error) noexcept {
        failure = std::move(error);
        done.store(true, std::memory_order_release);
    }
};

namespace {

// Collects the answer up to the limit; past it the transfer stops.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& state = *static_cast<HttpTransfer::State*>(target);
    const std::size_t bytes = size * count;
    if (bytes > state.maxAnswerBytes - std::min(state.answer.size(), state.maxAnswerBytes)) {
        state.answerTooLarge = true;
        return 0; // anything but `bytes` ends the transfer
    }
    state.answer.append(data, bytes);
    return bytes;
}

int CheckAbort(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpTransfer::State*>(state)->aborted.load(std::memory_order_acquire) ? 1 : 0;
}

} // namespace

void HttpTransfer::State::Run() noexcept {
    std::exception_ptr error;
    // The handle points at the body, the answer and the error text until it is cleaned up, so they
    // live outside the try block, past the cleanup below.
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    try {
        // The body is written here, off the main thread.
        if (bodyWriter) body = bodyWriter();

        curl = curl_easy_init();
        if (curl == nullptr) throw vx::InvalidOperationException("Unable to create an HTTP request for " + url);
        for (const auto& line : headerLines) headers = curl_slist_append(headers, line.c_str());
        // A request body is sent at once rather than after a "100 Continue" round trip.
        headers = curl_slist_append(headers, "Expect:");

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Web addresses only: a URL never makes the client read a local file or speak another protocol.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Only the two web protocols, the server's certificate and name always checked, and no
        // redirect followed to wherever an answer points.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, maxRedirects > 0 ? 1L : 0L);
        if (maxRedirects > 0) {
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        // The answer's "Last-Modified" date, which dates a cached copy.
        curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!certificateAuthorities.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificateAuthorities.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        // An answer that announces a larger size is refused before its body arrives.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes));
        // The time-out is the routine's, on the engine clock: it stops the exchange through this hook.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        switch (method) {
        case HttpMethod::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
        default:
            if (method != HttpMethod::Post) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, ToString(method).c_str());
            // POST without body sends an empty one.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            break;
        }

        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_ABORTED_BY_CALLBACK && aborted.load(std::memory_order_acquire)) {
            // Nobody waits for the outcome any more.
        } else if (answerTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // Not a network failure: the same call would get the same answer again.
            throw vx::IOException(vx::Format("The answer to {0} {1} is larger than {2} bytes (setting {3})",
                                             ToString(method), url, maxAnswerBytes, kMaxAnswerBytesSetting));
        } else if (code != CURLE_OK) {
            const std::string detail = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code);
            networkFailure = true;
            throw Exceptions::ConnectivityException(
                vx::Format("Unable to reach the server for {0} {1}: {2}", ToString(method), url, detail));
        } else {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_off_t fileTime = -1;
            if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &fileTime) == CURLE_OK) lastModified = fileTime;
            // The answer is read here, off the main thread: a success as the call's result, an
            // error as the API's error body.
            if (status >= 200 && status <= 207) {
                if (reader) reader(answer);
            } else if (status >= 400 && !answer.empty()) {
                try {
                    errorModel = Models::Extensions::ParseJson<ApiExceptionModel>(answer);
                } catch (...) {
                    errorModelFailure = std::current_exception();
                }
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (headers != nullptr) curl_slist_free_all(headers);
    Finish(std::move(error));
}

std::unique_ptr<HttpTransfer> HttpTransfer::Start(RequestParameters& parameters, AnswerReader reader, long maxRedirects) {
    EnsureCurlInitialized();
    auto state = std::make_shared<State>();
    state->maxRedirects = maxRedirects;
    state->url = parameters.Url;
    state->certificateAuthorities = TransportSecurity::CertificateAuthorityFile();
    state->method = parameters.Method;
    state->reader = std::move(reader);
    state->maxAnswerBytes = MaxAnswerBytes();
    if (auto* withData = dynamic_cast<RequestParametersWithData*>(&parameters)) state->bodyWriter = withData->GetBodyWriter();

    RequestParameters::HeaderList headers;
    headers.emplace_back("Accept", "application/json");
    parameters.SetupHeaders(headers);
    if (parameters.Authorization.has_value() && !parameters.Authorization->empty()) {
        headers.emplace_back("Authorization", *parameters.Authorization);
    } else if (!parameters.AnonymousAccess) {
        const std::string token = Utils::Prefs::Get(Utils::PrefString::AccessToken, "");
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    }

    auto transfer = std::unique_ptr<HttpTransfer>(new HttpTransfer(state));
    try {
        TransportSecurity::EnsureAllowed(state->url);
    } catch (...) {
        state->Finish(std::current_exception());
        return transfer;
    }
    for (const auto& [name, value] : headers) {
        // A line break in a header would let the text start headers or requests of its own.
        if (name.empty() || !IsSafeHeaderText(name) || !IsSafeHeaderText(value)) {
            state->Finish(std::make_exception_ptr(vx::ArgumentException(
                vx::Format("The header '{0}' of the request to {1} is not a valid header", name, state->url),
                "parameters")));
            return transfer;
        }
        state->headerLines.push_back(name + ": " + value);
    }
    if (!Engine::ThreadPool::Shared().QueueUserWorkItem([state] { state->Run(); }))
        state->Finish(std::make_exception_ptr(
            vx::InvalidOperationException("The request to " + state->url + " cannot start while the application shuts down")));
    return transfer;
}

std::unique_ptr<HttpTransfer> HttpTransfer::Download(std::string url, AnswerReader reader) {
    EnsureCurlInitialized();
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->method = HttpMethod::Get;
    state->reader = std::move(reader);
    state->maxAnswerBytes = MaxAnswerBytes();
    auto transfer = std::unique_ptr<HttpTransfer>(new HttpTransfer(state));
    if (!Engine::ThreadPool::Shared().QueueUserWorkItem([state] { state->Run(); }))
        state->Finish(std::make_exception_ptr(
            vx::InvalidOperationException("The download of " + state->url + " cannot start while the application shuts down")));
    return transfer;
}

HttpTransfer::~HttpTransfer() { Abort(); }

bool HttpTransfer::IsDone() const noexcept { return _state->done.load(std::memory_order_acquire); }

void HttpTransfer::Abort() noexcept { _state->aborted.store(true, std::memory_order_release); }

bool HttpTransfer::NetworkFailed() const noexcept { return IsDone() && _state->networkFailure; }

void HttpTransfer::ThrowIfFailed() const {
    if (IsDone() && _state->failure) std::rethrow_exception(_state->failure);
}

const std::string& HttpTransfer::Url() const noexcept { return _state->url; }
long HttpTransfer::Status() const noexcept { return _state->status; }
const std::string& HttpTransfer::Body() const noexcept { return _state->answer; }
std::optional<std::int64_t> HttpTransfer::LastModified() const noexcept {
    if (_state->lastModified < 0) return std::nullopt;
    return _state->lastModified;
}
const std::optional<ApiExceptionModel>& HttpTransfer::ErrorModel() const noexcept { return _state->errorModel; }
std::exception_ptr HttpTransfer::ErrorModelFailure() const noexcept { return _state->errorModelFailure; }

double Now() { return Engine::Clock::RealtimeSeconds(); }

std::exception_ptr TimeoutFailure(const std::string& url, double seconds) {
    const std::string text = vx::Format("The request to {0} got no answer within {1} s", url, seconds);
    return std::make_exception_ptr(
        Exceptions::ConnectivityException(text, std::make_exception_ptr(vx::TimeoutException(text))));
}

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
    Battlefield::GUI::GuiExtensions::DisplayErrorMessage(e, DefaultErrorText(message), useRiruva);
}


namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The inner text of the first element of that tag (a heading when `tag` is "h": "h" and one digit,
// the closing digit free) opened without attributes and closed on the same line, in any letter case,
// filled into `outputFormat`; empty when there is none.
std::string GetMatchedText(const std::string& content, const std::string& tag, const char* outputFormat) {
    std::string lower = content;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool heading = tag == "h";
    const auto tagEnd = [&](std::size_t at) -> std::size_t {
        // The position after "<tag>" (or "</tag>") starting at `at`; npos when it is not there.
        if (lower.compare(at, tag.size(), tag) != 0) return std::string::npos;
        std::size_t end = at + tag.size();
        if (heading) {
            if (end >= lower.size() || !std::isdigit(static_cast<unsigned char>(lower[end]))) return std::string::npos;
            ++end;
        }
        return end < lower.size() && lower[end] == '>' ? end + 1 : std::string::npos;
    };
    for (std::size_t open = lower.find('<'); open != std::string::npos; open = lower.find('<', open + 1)) {
        const std::size_t start = tagEnd(open + 1);
        if (start == std::string::npos) continue;
        const std::size_t lineEnd = std::min(lower.find('\n', start), lower.size());
        for (std::size_t close = lower.find("</", start); close != std::string::npos && close < lineEnd;
             close = lower.find("</", close + 1)) {
            if (tagEnd(close + 2) != std::string::npos)
                return vx::Format(outputFormat, content.substr(start, close - start));
        }
    }
    return {};
}

} // namespace

std::string FormatErrorMessageFromReturnedHtmlPage(const std::string& html, const std::string& uri) {
    return "HTML Page returned. Details:" + GetMatchedText(html, "title", "\nTitle: {0}") +
           GetMatchedText(html, "h", "\nHeader: {0}") + GetMatchedText(html, "p", "\nParagraph: {0}") + "\n" + uri;
}

void LogInfo(const RequestParameters& parameters, const std::string& message) {
    Engine::Debug::Log(vx::Format("REST {0} {1}{2}] {3}{4}", UpperCase(ToString(parameters.Method)), parameters.Url,
                                  parameters.DenyAccessTokenRenewal ? " - after Token renewal" : "", message,
                                  parameters.UniqueGuid ? vx::Format(" [ID:{0}]", parameters.UniqueGuid->ToString())
                                                        : std::string()));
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
    // Bodies that carry credentials or tokens never reach the log; nor does a match-log batch, since
    // logged errors join the match log and the batch would be copied into the next one.
    const bool credentials = lowerUrl.find("password") != std::string::npos ||
                             parameters.Url == ApiConfig::Urls::RegisterAccount().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::Token().GetUrl() ||
                             parameters.Url == ApiConfig::Urls::MatchLog().GetUrl();
    std::string sending = "nothing";
    if (const auto* withData = dynamic_cast<const RequestParametersWithData*>(&parameters); withData && withData->HasPostedData()) {
        if (credentials) sending = ">> HIDDEN CONTENT <<";
        else if (withData->IsRawData()) sending = "< raw bytes >";
        else sending = withData->GetBodyWriter()();
    }
    Engine::Debug::LogException(ApiCommunicationException(
        vx::Format("{0} while calling {1} {2}, sending ", status, UpperCase(ToString(parameters.Method)), parameters.Url) +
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
                                                    ErrorHandlingAction errorAction) {
    inner.SetRootControlErrorMessageDisplaying(false);
    const bool askForRetry = errorAction == ErrorHandlingAction::AskForRetry;
    inner.AddFailureHandler(
        [callbacks = std::move(callbacks), errorAction](std::string message, std::exception_ptr e) {
            switch (errorAction) {
            case ErrorHandlingAction::AskForRetry:
                // The communication error is shown; the caller's handler then fails as when the
                // player declines to retry. The call can still be issued again through Reissue.
                rest_detail::DisplayError(e, message, false);
                Utils::CallbacksExtensions::Fail(callbacks, message, e);
                break;
            case ErrorHandlingAction::ShowError: rest_detail::DisplayError(e, message, true); break;
            default: break;
            }
        },
        askForRetry);
}

std::string RestClient::ClientSecret() { return Engine::BuildSettings::Get("ClientSecret", "vxdev-0001"); }

void RestClient::ReportNetworkOutcome(bool networkFailure) {
    RestClient* client = IsCurrentlyInstanced() ? Singleton() : nullptr;
    if (client == nullptr || client->_isCurrentlyExperiencingConnectionProblems == networkFailure) return;
    client->_isCurrentlyExperiencingConnectionProblems = networkFailure;
    Utils::ExtensionMethods::SafeInvoke(client->ConnectionStatusChanged, !networkFailure);
}

void RestClient::InitializeOnAwake() {
    // A new client never starts with the full-log-in marker.
    if (rest_detail::IsLoginReissued()) AuthenticationManager::SetAccessToken(std::nullopt);
}

void RestClient::InitializeOnStart() { Battlefield::GUI::ConnectionProblem::EnsureEventsRegistration(); }

namespace {

// Waits for a token request's answer; a network failure or time-out fails the routine.
bool TokenAnswerReady(const rest_detail::HttpTransfer& transfer, double deadline) {
    if (transfer.IsDone()) return true;
    if (rest_detail::Now() >= deadline) std::rethrow_exception(rest_detail::TimeoutFailure(transfer.Url(), RestClient::kRequestTimeout));
    return false;
}

// A finished token answer: a granted token is taken into use (true); a refused grant (401 or
// "invalid_grant") gives false; any other failure is thrown.
bool TakeTokenAnswer(const rest_detail::HttpTransfer& transfer, const RequestParameters& parameters) {
    transfer.ThrowIfFailed();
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
    auto transfer = rest_detail::HttpTransfer::Start(*parameters, {});
    const double deadline = rest_detail::Now() + kRequestTimeout;
    while (!TokenAnswerReady(*transfer, deadline)) co_yield Utils::Coroutines::NextStep{};
    if (TakeTokenAnswer(*transfer, *parameters)) {
        co_yield true;
        co_return;
    }
    Engine::Debug::LogWarning(vx::Format("{0} was unable to login with provided credentials (status code: {1}). Response: {2}",
                                         loginDetails.Email, transfer->Status(),
                                         rest_detail::Excerpt(transfer->Body(), rest_detail::kErrorBodyExcerpt)));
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
    auto transfer = rest_detail::HttpTransfer::Start(*parameters, {});
    const double deadline = rest_detail::Now() + kRequestTimeout;
    while (!TokenAnswerReady(*transfer, deadline)) co_yield Utils::Coroutines::NextStep{};
    if (TakeTokenAnswer(*transfer, *parameters)) {
        co_yield true;
        co_return;
    }
    AuthenticationManager::SetRefreshToken(std::nullopt);
    Engine::Debug::LogWarning("Token renewal error: " + rest_detail::Excerpt(transfer->Body(), rest_detail::kErrorBodyExcerpt));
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
    if (newToken.access_token == rest_detail::StoredAccessToken()) {
        Engine::Debug::LogError("The same access token was obtained again");
    } else {
        AuthenticationManager::SetAccessToken(newToken.access_token);
        Engine::Debug::Log("New tokens obtained");
    }
    if (newToken.refresh_token && !newToken.refresh_token->empty()) AuthenticationManager::SetRefreshToken(newToken.refresh_token);
    else Engine::Debug::Log("No refresh token obtained");
    if (RestClient* client = Singleton()) client->_lastSuccessfulAuthentication = Engine::Clock::UtcNow();
    if (newToken.iot_token && !newToken.iot_token->empty()) {
        const std::vector<std::uint8_t> decoded = vx::Base64Decode(*newToken.iot_token);
        const std::string hubToken(decoded.begin(), decoded.end());
        if (hubToken != AuthenticationManager::IoTToken().value_or("")) AuthenticationManager::SetIoTToken(hubToken);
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
        std::string upper = body;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::string message =
            upper.find("<HTML>") != std::string::npos
                ? rest_detail::FormatErrorMessageFromReturnedHtmlPage(body, transfer.Url())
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
