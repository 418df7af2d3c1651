#include "backend/HttpTransfer.h"

#include "backend/RestClient.h"
#include "backend/TransportSecurity.h"
#include "models/json/Json.h"
#include "utils/exceptions/ConnectivityException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "base/text/Utf.h"
#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/BuildSettings.h"

#include <cctype>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>

namespace Vexlings::Game::ApiProxy::rest_detail {

namespace {

void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

} // namespace

std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

std::string Excerpt(std::string_view body, std::size_t maxBytes) {
    if (body.size() <= maxBytes) return std::string(body);
    return std::string(vx::Utf8Prefix(body, maxBytes)) + "...";
}

const std::string& RequestBody::Get() {
    std::call_once(_written, [this] {
        if (_writer) _body = _writer();
    });
    return _body;
}

struct HttpTransfer::State {
    TransferSettings settings;
    std::string certificateAuthorities;
    std::size_t maxAnswerBytes = 0;
    std::int64_t lastModified = -1; // written by the worker
    bool answerTooLarge = false;    // written by the worker
    bool networkFailure = false;    // written by the worker before `done`
    std::string networkErrorText;   // written by the worker before `done`

    std::atomic<bool> aborted{false};
    std::atomic<bool> done{false};
    // Written by the worker before `done`.
    std::exception_ptr failure;
    long status = 0;
    std::string answer;
    std::shared_ptr<void> readValue;
    std::optional<ApiExceptionModel> errorModel;
    std::exception_ptr errorModelFailure;
    std::optional<std::string> htmlSummary;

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
    const std::string& url = settings.Url;
    const std::string loggedUrl = WithoutQuery(url);
    // The handle points at the body, the answer and the error text until it is cleaned up, so they
    // live outside the try block, past the cleanup below.
    const std::string* body = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    try {
        // The body is written here, off the main thread, once for every attempt of the request.
        static const std::string kNoBody;
        body = settings.Body ? &settings.Body->Get() : &kNoBody;

        curl = curl_easy_init();
        if (curl == nullptr) throw vx::InvalidOperationException("Unable to create an HTTP request for " + loggedUrl);
        for (const auto& line : settings.HeaderLines) headers = curl_slist_append(headers, line.c_str());
        // A request body is sent at once rather than after a "100 Continue" round trip.
        headers = curl_slist_append(headers, "Expect:");

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Web addresses only: a URL never makes the client read a local file or speak another
        // protocol; the server's certificate and name are always checked, and no redirect is
        // followed to wherever an answer points unless the request allows it.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, settings.RedirectLimit > 0 ? 1L : 0L);
        if (settings.RedirectLimit > 0) {
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, settings.RedirectLimit);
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
        // The time-out is the owner's, on the engine clock: it stops the exchange through this hook.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        std::string methodName = ToString(settings.Method);
        switch (settings.Method) {
        case HttpMethod::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
        default:
            if (settings.Method != HttpMethod::Post) {
                // The request line carries the method in capitals: servers refuse "Put".
                for (char& c : methodName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName.c_str());
            }
            // POST without body sends an empty one.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
            break;
        }

        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_ABORTED_BY_CALLBACK && aborted.load(std::memory_order_acquire)) {
            // Nobody waits for the outcome any more.
        } else if (answerTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // Not a network failure: the same call would get the same answer again.
            throw vx::IOException(vx::Format("The answer to {0} {1} is larger than {2} bytes{3}", ToString(settings.Method),
                                             loggedUrl, maxAnswerBytes,
                                             settings.MaxAnswerBytes > 0 ? std::string(" (the cap of its kind)")
                                                                         : vx::Format(" (setting {0})", kMaxAnswerBytesSetting)));
        } else if (code != CURLE_OK) {
            networkErrorText = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code);
            networkFailure = true;
        } else {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_off_t fileTime = -1;
            if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &fileTime) == CURLE_OK) lastModified = fileTime;
            // The answer is read here, off the main thread: a success as the call's result, an
            // error as the API's error body.
            if (status >= 200 && status <= 207) {
                if (settings.Reader) readValue = settings.Reader(answer);
            } else if (status >= 400 && !answer.empty()) {
                try {
                    errorModel = Models::Extensions::ParseJson<ApiExceptionModel>(answer);
                } catch (...) {
                    errorModelFailure = std::current_exception();
                }
                // A page of the hosting platform is summarised here too: it may be megabytes.
                if (!errorModel && IsHtmlPage(answer))
                    htmlSummary = FormatErrorMessageFromReturnedHtmlPage(answer, WithoutQuery(url));
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (headers != nullptr) curl_slist_free_all(headers);
    Finish(std::move(error));
}

std::unique_ptr<HttpTransfer> HttpTransfer::Send(const TransferSettings& settings) {
    EnsureCurlInitialized();
    auto state = std::make_shared<State>();
    state->settings = settings;
    state->certificateAuthorities = TransportSecurity::CertificateAuthorityFile();
    state->maxAnswerBytes = settings.MaxAnswerBytes > 0 ? std::min(settings.MaxAnswerBytes, MaxAnswerBytes()) : MaxAnswerBytes();
    auto transfer = std::unique_ptr<HttpTransfer>(new HttpTransfer(state));
    try {
        TransportSecurity::EnsureAllowed(state->settings.Url);
    } catch (...) {
        state->Finish(std::current_exception());
        return transfer;
    }
    if (!Engine::ThreadPool::Shared().QueueUserWorkItem([state] { state->Run(); }))
        state->Finish(std::make_exception_ptr(vx::InvalidOperationException(
            "The request to " + WithoutQuery(state->settings.Url) + " cannot start while the application shuts down")));
    return transfer;
}

std::unique_ptr<HttpTransfer> HttpTransfer::Download(std::string url, AnswerReader reader) {
    EnsureCurlInitialized();
    auto state = std::make_shared<State>();
    state->settings.Url = std::move(url);
    state->settings.Method = HttpMethod::Get;
    state->settings.Reader = std::move(reader);
    state->maxAnswerBytes = MaxAnswerBytes();
    auto transfer = std::unique_ptr<HttpTransfer>(new HttpTransfer(state));
    if (!Engine::ThreadPool::Shared().QueueUserWorkItem([state] { state->Run(); }))
        state->Finish(std::make_exception_ptr(vx::InvalidOperationException(
            "The download of " + WithoutQuery(state->settings.Url) + " cannot start while the application shuts down")));
    return transfer;
}

HttpTransfer::~HttpTransfer() { Abort(); }

bool HttpTransfer::IsDone() const noexcept { return _state->done.load(std::memory_order_acquire); }

void HttpTransfer::Abort() noexcept { _state->aborted.store(true, std::memory_order_release); }

bool HttpTransfer::NetworkFailed() const noexcept { return IsDone() && _state->networkFailure; }

const std::string& HttpTransfer::NetworkErrorText() const noexcept { return _state->networkErrorText; }

void HttpTransfer::ThrowIfFailed() const {
    if (!IsDone()) return;
    if (_state->failure) std::rethrow_exception(_state->failure);
    // A plain download has nobody that retries it: a network failure is its failure.
    if (_state->networkFailure)
        throw Exceptions::ConnectivityException(vx::Format("Unable to reach the server for {0} {1}: {2}",
                                                           ToString(_state->settings.Method),
                                                           WithoutQuery(_state->settings.Url), _state->networkErrorText));
}

const std::string& HttpTransfer::Url() const noexcept { return _state->settings.Url; }
long HttpTransfer::Status() const noexcept { return _state->status; }
const std::shared_ptr<void>& HttpTransfer::ReadValue() const noexcept { return _state->readValue; }
const std::string& HttpTransfer::Body() const noexcept { return _state->answer; }
std::optional<std::int64_t> HttpTransfer::LastModified() const noexcept {
    if (_state->lastModified < 0) return std::nullopt;
    return _state->lastModified;
}
const std::optional<ApiExceptionModel>& HttpTransfer::ErrorModel() const noexcept { return _state->errorModel; }
std::exception_ptr HttpTransfer::ErrorModelFailure() const noexcept { return _state->errorModelFailure; }
const std::optional<std::string>& HttpTransfer::HtmlSummary() const noexcept { return _state->htmlSummary; }

} // namespace Vexlings::Game::ApiProxy::rest_detail
