/*
 * Runs an httplib server on a thread of its own and routes the registered verbs into one shared
 * answer function. That function records the request, looks up the handler by method and path, and
 * turns the handler's response into a fixed or a chunked body. Tests register handlers and read
 * the records from their own thread while the server's threads use both, so one mutex guards them.
 */
#include "tests/support/servers/LoopbackHttpServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

namespace Vexlings::Testing {

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal does not know where the second
    // text ends. The characters are taken as unsigned because std::tolower is undefined for
    // negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Guards handlers and requests; mutable so that reading through a const Impl can lock it too.
    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    std::vector<Request> requests;
};

std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
    for (const auto& [key, value] : Headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return {};
}

// Tells a header sent with an empty value from a missing one, which Header cannot.
bool LoopbackHttpServer::Request::HasHeader(const std::string& name) const {
    return std::any_of(Headers.begin(), Headers.end(), [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

LoopbackHttpServer::LoopbackHttpServer() : _impl(std::make_unique<Impl>()) {
    Impl& impl = *_impl;
    // Registered per verb rather than before routing, so that a request's body has been read.
    const auto answer = [&impl](const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, {}, in.body};
        for (const auto& [name, value] : in.headers) request.Headers.emplace_back(name, value);
        // The handler is copied under the lock but called after it is released. A slow handler
        // therefore does not hold up other requests, and a handler may itself call On or Requests,
        // which would deadlock under the lock.
        Handler handler;
        {
            std::lock_guard lock(impl.mutex);
            // Recorded before the handler runs, so a client that has its answer finds the request
            // in Requests.
            impl.requests.push_back(request);
            if (auto it = impl.handlers.find({in.method, in.path}); it != impl.handlers.end()) handler = it->second;
        }
        const Response response = handler ? handler(request) : Response{404, "", "text/plain"};
        out.status = response.Status;
        if (response.Stream) {
            // The provider is called after this function has returned and the response is gone, so
            // it keeps its own copy of the stream function. A piece filled in by the call that
            // returns false is not sent.
            out.set_chunked_content_provider(response.ContentType, [stream = response.Stream](std::size_t, httplib::DataSink& sink) {
                std::string piece;
                if (!stream(piece)) {
                    sink.done();
                    return true;
                }
                // False when the client went away: the server stops sending.
                return sink.write(piece.data(), piece.size());
            });
        } else {
            out.set_content(response.Body, response.ContentType.c_str());
        }
    };
    impl.server.Get(".*", answer);
    impl.server.Post(".*", answer);
    impl.server.Put(".*", answer);
    impl.server.Patch(".*", answer);
    impl.server.Delete(".*", answer);
    // Binding comes before the thread starts, so the port is known here and a failure throws with
    // no thread to join.
    _port = impl.server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("The loopback HTTP server cannot bind a port");
    // The constructor then waits until the server runs: stopping one that has not started yet has
    // no effect, and the destructor's join would wait forever.
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    while (!impl.server.is_running()) std::this_thread::yield();
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Stopping makes the listen call return, which lets the thread end and the join finish before
    // Impl is destroyed.
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

void LoopbackHttpServer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(_impl->mutex);
    // Registering the same method and path again replaces the handler, from the next lookup on.
    _impl->handlers[{method, path}] = std::move(handler);
}

void LoopbackHttpServer::On(const std::string& method, const std::string& path, Response response) {
    // The response is kept in the handler and copied for each request, so the answer can be given
    // any number of times.
    On(method, path, [response = std::move(response)](const Request&) { return response; });
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string LoopbackHttpServer::Rebase(const std::string& url) const {
    const auto scheme = url.find("://");
    const auto pathStart = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    return BaseUrl() + (pathStart == std::string::npos ? std::string("/") : url.substr(pathStart));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

void LoopbackHttpServer::ClearRequests() {
    std::lock_guard lock(_impl->mutex);
    _impl->requests.clear();
}

int LoopbackHttpServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("No socket for finding an unused port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back. The socket never
    // listens, and once it is closed nothing reserves the port.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // Checked after the close, so that the socket is not leaked when binding failed.
    if (port == 0) throw std::runtime_error("No unused loopback port found");
    return port;
}

} // namespace Vexlings::Testing
