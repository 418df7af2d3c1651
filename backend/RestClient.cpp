#include "backend/RestClient.h"

#include "ui/toolkit/GuiExtensions.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/prefs/Prefs.h"
#include "utils/exceptions/UserFriendlyException.h"

#include "base/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"

#include <curl/curl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace Vexlings::Game::ApiProxy {

namespace rest_detail {

namespace {

// How much of an error answer's body goes into the failure's message.
constexpr std::size_t kErrorBodyExcerpt = 200;

void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsSafeHeaderText(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

std::string Excerpt(const std::string& body) {
    if (body.size() <= kErrorBodyExcerpt) return body;
    return body.substr(0, kErrorBodyExcerpt) + "...";
}

} // namespace

struct HttpTransfer::State {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::vector<std::string> headerLines;
    std::function<std::string()> bodyWriter;
    AnswerReader reader;

    std::atomic<bool> aborted{false};
    std::atomic<bool> done{false};
    std::exception_ptr failure; // written by the worker before `done`

    void Run() noexcept;
    void Finish(std::exception_ptr error) noexcept {
        failure = std::move(error);
        done.store(true, std::memory_order_release);
    }
};

namespace {

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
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
    std::string answer;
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
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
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
        } else if (code != CURLE_OK) {
            const std::string detail = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code);
            throw Exceptions::ConnectivityException(
                vx::Format("Unable to reach the server for {0} {1}: {2}", ToString(method), url, detail));
        } else {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 || status > 299)
                throw vx::Exception(vx::Format("The server answered {0} {1} with status {2}: {3}", ToString(method),
                                               url, status, Excerpt(answer)));
            // The answer is read here, off the main thread.
            if (reader) reader(answer);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (headers != nullptr) curl_slist_free_all(headers);
    Finish(std::move(error));
}

std::unique_ptr<HttpTransfer> HttpTransfer::Start(RequestParameters& parameters, AnswerReader reader) {
    EnsureCurlInitialized();
    auto state = std::make_shared<State>();
    state->url = parameters.Url;
    state->method = parameters.Method;
    state->reader = std::move(reader);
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
    auto transfer = std::unique_ptr<HttpTransfer>(new HttpTransfer(state));
    if (!Engine::ThreadPool::Shared().QueueUserWorkItem([state] { state->Run(); }))
        state->Finish(std::make_exception_ptr(
            vx::InvalidOperationException("The download of " + state->url + " cannot start while the application shuts down")));
    return transfer;
}

HttpTransfer::~HttpTransfer() { Abort(); }

bool HttpTransfer::IsDone() const noexcept { return _state->done.load(std::memory_order_acquire); }

void HttpTransfer::Abort() noexcept { _state->aborted.store(true, std::memory_order_release); }

void HttpTransfer::ThrowIfFailed() const {
    if (IsDone() && _state->failure) std::rethrow_exception(_state->failure);
}

const std::string& HttpTransfer::Url() const noexcept { return _state->url; }

double Now() { return Engine::Clock::RealtimeSeconds(); }

std::exception_ptr TimeoutFailure(const std::string& url, double seconds) {
    const std::string text = vx::Format("The request to {0} got no answer within {1} s", url, seconds);
    return std::make_exception_ptr(
        Exceptions::ConnectivityException(text, std::make_exception_ptr(vx::TimeoutException(text))));
}

void LogDeserializationFailure(const std::string& typeName, const std::string& content) {
    Engine::Debug::LogWarning(vx::Format("Failed to deserialize into {0}: {1}", typeName, content));
}

std::string DefaultErrorText(const std::string& message) {
    const bool blank = std::all_of(message.begin(), message.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE() : message;
}

void DisplayError(const std::exception_ptr& e, const std::string& message, bool useRiruva) {
    Battlefield::GUI::GuiExtensions::DisplayErrorMessage(e, DefaultErrorText(message), useRiruva);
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
