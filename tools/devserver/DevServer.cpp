#include "tools/devserver/DevServer.h"

#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"
#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/hub/MessageHub.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"
#include "tools/devserver/state/ServerState.h"

#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace Vexlings::DevServer {

struct DevServer::Impl {
    explicit Impl(DevServerOptions givenOptions)
        : options(std::move(givenOptions)), log(options.LogToStandardError), state(options),
          hub(options, state, capture, faults, log), context{state, hub, blobs, log} {
        capture.SetEnabled(options.CaptureTraffic);
        AddAccountRoutes(router, context);
        AddExternalAccountRoutes(router, context);
        AddIapRoutes(router, context);
        AddAdRewardRoutes(router, context);
        AddPlayerRoutes(router, context);
        AddPlayerDataRoutes(router, context);
        AddFriendRoutes(router, context);
        AddMessageRoutes(router, context);
        AddMatchRoutes(router, context);
        AddRankedRoutes(router, context);
        AddBlobRoutes(router, context);
        // Last: its patterns take any type name.
        AddStaticDataRoutes(router, context);
    }

    void Answer(const httplib::Request& in, httplib::Response& out);
    ApiResponse Answer(const IncomingRequest& in, bool& dropped);

    DevServerOptions options;
    ServerLog log;
    Capture capture;
    FaultInjector faults;
    ServerState state;
    BlobStore blobs;
    MessageHub hub;
    ApiContext context;
    RestRouter router;

    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    bool running = false;
};

ApiResponse DevServer::Impl::Answer(const IncomingRequest& in, bool& dropped) {
    ApiRequest request;
    request.Method = in.Method;
    request.RawPath = in.Path;
    request.Path = ToLower(in.Path);
    // The query's fields as the listener's own parser reads them.
    httplib::Params fields;
    if (!in.Query.empty()) httplib::detail::parse_query_text(in.Query, fields);
    for (const auto& [name, value] : fields) request.Query.emplace(name, value);
    request.Headers = in.Headers;
    request.Body = in.Body;

    CapturedRequest captured;
    captured.Method = in.Method;
    captured.Path = in.Path;
    captured.Query = in.Query;
    captured.Headers = request.Headers;
    if (capture.Enabled()) captured.Body = in.Body;

    const auto fault = faults.Take(in.Method, request.Path);
    dropped = false;
    ApiResponse response;
    if (fault && fault->What == Fault::Kind::Answer) {
        captured.Fault = "scripted";
        response = {fault->Status, fault->Body, fault->ContentType, {}};
    } else if (fault && (fault->What == Fault::Kind::Drop || fault->What == Fault::Kind::Stall)) {
        captured.Fault = fault->What == Fault::Kind::Drop ? "drop" : "stall";
        if (fault->What == Fault::Kind::Stall) faults.WaitWhileStalled();
        dropped = true;
    } else {
        if (fault && fault->What == Fault::Kind::Delay) {
            captured.Fault = "delay";
            std::this_thread::sleep_for(fault->Wait);
        }
        try {
            response = router.Dispatch(request);
        } catch (const std::exception& e) {
            const ApiError error = ApiError::ServerSide(500, "System.InvalidOperationException",
                                                        "An error has occurred on the server.", e.what());
            response = {error.Status, error.Body, error.ContentType, {}};
        }
    }

    // The path alone: a query may carry a signature.
    if (dropped) {
        captured.Status = 0;
        log.Write("REST " + in.Method + " " + in.Path + " -> connection dropped");
        response = {0, {}, "application/json", {}};
    } else {
        captured.Status = response.Status;
        if (capture.Enabled()) captured.Answer = response.Body;
        log.Write("REST " + in.Method + " " + in.Path + " -> " + std::to_string(response.Status));
    }
    capture.Record(std::move(captured));
    return response;
}

void DevServer::Impl::Answer(const httplib::Request& in, httplib::Response& out) {
    IncomingRequest request;
    request.Method = in.method;
    request.Path = in.path;
    if (const auto mark = in.target.find('?'); mark != std::string::npos) request.Query = in.target.substr(mark + 1);
    for (const auto& [name, value] : in.headers) request.Headers.emplace_back(name, value);
    request.Body = in.body;
    bool dropped = false;
    const ApiResponse response = Answer(request, dropped);
    if (dropped) {
        // The status line and headers go out, then the connection closes before the promised body.
        out.status = 200;
        out.set_content_provider(
            1024, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    out.status = response.Status;
    for (const auto& [name, value] : response.Headers) out.set_header(name, value);
    if (!response.Body.empty() || response.Status != 304) out.set_content(response.Body, response.ContentType);
}

DevServer::DevServer(DevServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

DevServer::~DevServer() { Stop(); }

void DevServer::Start() {
    Impl& impl = *_impl;
    if (impl.running) return;
    if (impl.options.UsesTls()) {
        auto secure = std::make_unique<httplib::SSLServer>(impl.options.CertificateFile.c_str(),
                                                           impl.options.PrivateKeyFile.c_str());
        if (!secure->is_valid()) throw std::runtime_error("The server certificate or key cannot be loaded");
        impl.http = std::move(secure);
    } else {
        impl.http = std::make_unique<httplib::Server>();
    }
    httplib::Server& http = *impl.http;
    const auto answer = [&impl](const httplib::Request& in, httplib::Response& out) { impl.Answer(in, out); };
    http.Get(".*", answer);
    http.Post(".*", answer);
    http.Put(".*", answer);
    http.Patch(".*", answer);
    http.Delete(".*", answer);
    // Bodies of any size reach the routes, which refuse what they cannot read.
    http.set_payload_max_length(64 * 1024 * 1024);
    impl.port = impl.options.Port == 0 ? http.bind_to_any_port(impl.options.BindAddress)
                                       : (http.bind_to_port(impl.options.BindAddress, impl.options.Port) ? impl.options.Port : -1);
    if (impl.port <= 0) throw std::runtime_error("The development backend cannot listen on " + impl.options.BindAddress);
    impl.thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
    impl.running = true;
    try {
        impl.hub.Start();
    } catch (...) {
        Stop();
        throw;
    }
    // A restart listens on the same ports again, so that clients pointed at this server find it back.
    impl.options.Port = impl.port;
    impl.options.HubPort = impl.hub.Port();
    impl.log.Write("REST listening on " + BaseUrl());
}

void DevServer::Stop() {
    Impl& impl = *_impl;
    if (!impl.running) return;
    impl.running = false;
    impl.faults.ReleaseStalls();
    impl.hub.Stop();
    impl.http->stop();
    if (impl.thread.joinable()) impl.thread.join();
}

void DevServer::Reset() {
    Impl& impl = *_impl;
    impl.faults.Clear();
    {
        auto lock = impl.state.Lock();
        impl.state.Reset();
    }
    impl.blobs.Clear();
    impl.hub.Reset();
    impl.capture.Clear();
}

ApiResponse DevServer::Answer(const IncomingRequest& request) {
    bool dropped = false;
    return _impl->Answer(request, dropped);
}

int DevServer::Port() const { return _impl->port; }
int DevServer::HubPort() const { return _impl->hub.Port(); }

std::string DevServer::BaseUrl() const {
    return std::string(_impl->options.UsesTls() ? "https://" : "http://") + _impl->options.BindAddress + ":" +
           std::to_string(_impl->port);
}

const DevServerOptions& DevServer::Options() const { return _impl->options; }
ServerState& DevServer::State() { return _impl->state; }
Capture& DevServer::Captured() { return _impl->capture; }
FaultInjector& DevServer::Faults() { return _impl->faults; }
MessageHub& DevServer::Hub() { return _impl->hub; }
BlobStore& DevServer::Blobs() { return _impl->blobs; }
ServerLog& DevServer::Log() { return _impl->log; }

} // namespace Vexlings::DevServer
