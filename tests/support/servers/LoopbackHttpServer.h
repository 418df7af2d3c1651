#pragma once
// A real HTTP server for tests: listens on 127.0.0.1 on a port the system picks, answers from its
// own threads while the object lives, and records every request it received. Tests register an
// answer per method and path; anything else gets 404. A handler must return before the server is
// destroyed.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Testing {

class LoopbackHttpServer {
public:
    struct Request {
        std::string Method;
        std::string Path;
        std::vector<std::pair<std::string, std::string>> Headers;
        std::string Body;

        // The value of the first header of that name (any case); empty when there is none.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };
    struct Response {
        int Status = 200;
        std::string Body;
        std::string ContentType = "application/json";
        // When set, the body is sent chunked instead, one piece a call, until it returns false or
        // the client goes away; for answers without a known end.
        std::function<bool(std::string& piece)> Stream = nullptr;
    };
    using Handler = std::function<Response(const Request&)>;

    // Starts listening; throws when no port can be bound.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // `method` as sent ("GET", "POST", ...), `path` without the query.
    void On(const std::string& method, const std::string& path, Handler handler);
    void On(const std::string& method, const std::string& path, Response response);

    int Port() const noexcept { return _port; }
    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    // The same path and query on this server: an absolute URL's scheme, host and port replaced.
    std::string Rebase(const std::string& url) const;
    // What was received so far, in arrival order.
    std::vector<Request> Requests() const;
    // Forgets what was received so far.
    void ClearRequests();

    // A loopback port on which nothing listens at the moment of the call, so a connection is refused.
    static int UnusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
};

} // namespace Vexlings::Testing
