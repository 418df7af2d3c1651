#pragma once
// One HTTP exchange on a worker of the engine's thread pool: the body is written, the request sent
// and the answer read there; whoever owns it polls IsDone once per frame. It is the platform request
// under the REST client's requests: an attempt that fails on the network is followed by a new
// exchange with the same settings. Destroying an unfinished exchange aborts it, since nobody waits
// for it any more.

#include "backend/ApiExceptionModel.h"
#include "backend/HttpMethod.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Game::ApiProxy::rest_detail {

// Reads the body of a successful answer on the worker into a value of the caller's (none for
// nothing to keep); throws when it cannot be read. Each exchange keeps its own value, so an attempt
// given up on never writes into the next one's.
using AnswerReader = std::function<std::shared_ptr<void>(const std::string& body)>;

// The body of a request, written once (on the worker of the first attempt) and sent again as it is
// by every later attempt. Thread-safe.
class RequestBody {
public:
    explicit RequestBody(std::function<std::string()> writer) : _writer(std::move(writer)) {}
    const std::string& Get();

private:
    std::function<std::string()> _writer;
    std::once_flag _written;
    std::string _body;
};

// What one exchange sends and how its answer is read; shared by the attempts of one request.
struct TransferSettings {
    std::string Url;
    HttpMethod Method = HttpMethod::Get;
    // "Name: value" lines, in the order they are sent.
    std::vector<std::string> HeaderLines;
    // None for a request without body (a POST then sends an empty one).
    std::shared_ptr<RequestBody> Body;
    AnswerReader Reader;
    // With a limit above zero, that many redirects to web addresses are followed.
    long RedirectLimit = 0;
    // Above zero, a lower cap on the answer's size than the one every request has (pictures).
    std::size_t MaxAnswerBytes = 0;
};

class HttpTransfer {
public:
    // Queues the exchange on a worker.
    static std::unique_ptr<HttpTransfer> Send(const TransferSettings& settings);
    // A plain GET of a file (an image, say) from `url`, with no header of the client's: no token
    // ever goes to a host that is not the API's. The reader gets the file's bytes.
    static std::unique_ptr<HttpTransfer> Download(std::string url, AnswerReader reader);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool IsDone() const noexcept;
    // The worker stops the exchange at its next progress report and its outcome is dropped.
    void Abort() noexcept;
    // Once done: rethrows the failure of the exchange (no answer, or a success answer that cannot be read).
    void ThrowIfFailed() const;
    // Once done: the exchange got no answer at all (unreachable host, refused or dropped connection).
    bool NetworkFailed() const noexcept;
    // The HTTP client's text for a network failure; empty otherwise.
    const std::string& NetworkErrorText() const noexcept;
    const std::string& Url() const noexcept;

    // Once done without failure: the answer's status and body. The reader ran on success answers only.
    long Status() const noexcept;
    // What the reader made of a success answer; none otherwise.
    const std::shared_ptr<void>& ReadValue() const noexcept;
    const std::string& Body() const noexcept;
    // The answer's "Last-Modified" date in seconds since the Unix epoch, when it had a readable one.
    std::optional<std::int64_t> LastModified() const noexcept;
    // An error answer (400 and above) read as the API's error body on the worker, or the reason it
    // could not be read (none for an empty body, which holds no object).
    const std::optional<ApiExceptionModel>& ErrorModel() const noexcept;
    std::exception_ptr ErrorModelFailure() const noexcept;
    // The summary of an error answer that is an HTML page, made on the worker.
    const std::optional<std::string>& HtmlSummary() const noexcept;

    struct State;

private:
    explicit HttpTransfer(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

// The URL without its query: what may be written to a log line or a message, since a query may
// carry a signature.
std::string WithoutQuery(const std::string& url);

// The start of an answer body for a message or a log line, cut on a character boundary.
std::string Excerpt(std::string_view body, std::size_t maxBytes);

} // namespace Vexlings::Game::ApiProxy::rest_detail
