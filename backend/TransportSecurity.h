#pragma once
// Which addresses the REST client may reach, and how: HTTPS to any host with the server's
// certificate and name verified, plain HTTP only to a loopback host (a development backend on this
// machine). Nothing else is ever sent.

#include <string>
#include <string_view>

namespace Vexlings::Game::ApiProxy {

class TransportSecurity {
public:
    TransportSecurity() = delete;

    // "localhost", an address of 127.0.0.0/8, or ::1 (with or without brackets).
    static bool IsLoopbackHost(std::string_view host);
    // The host of an absolute URL, without port, user part or brackets; empty when there is none.
    static std::string HostOf(std::string_view url);
    // An InvalidOperationException naming the URL when the client may not send to it.
    static void EnsureAllowed(const std::string& url);
    // The certificate authorities the client trusts: the setting "ApiCaFile" (a PEM bundle) when it
    // is set, the system's store otherwise.
    static std::string CertificateAuthorityFile();
};

} // namespace Vexlings::Game::ApiProxy
