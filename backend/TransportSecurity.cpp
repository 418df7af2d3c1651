/*
 * Takes URLs apart by hand to decide whether a request may be sent. EnsureAllowed reads the
 * scheme, gets the host from HostOf and lets IsLoopbackHost decide whether plain HTTP will do. The
 * functions share no state and can be called in any order.
 */
#include "backend/TransportSecurity.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/platform/BuildSettings.h"

#include <algorithm>
#include <cctype>

namespace Vexlings::Game::ApiProxy {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Four decimal parts of 0 to 255, the first 127.
bool IsLoopbackAddress(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    bool firstIs127 = false;
    // The comparison includes the size itself, so the empty part after a final dot, as in
    // "127.0.0.", is still visited and refused. An empty host fails the same way.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, end - start);
        std::uint32_t value = 0;
        // At most three digits are allowed, so "0127" is refused before parsing.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            !vx::TryParse<std::uint32_t>(part, value) || value > 255)
            return false;
        if (parts == 0) firstIs127 = value == 127;
        ++parts;
        start = end + 1;
        if (end == host.size()) break;
    }
    // Short forms such as "127.1" have too few parts and do not count.
    return parts == 4 && firstIs127;
}

} // namespace

bool TransportSecurity::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    return lower == "localhost" || lower == "::1" || lower == "[::1]" || IsLoopbackAddress(lower);
}

std::string TransportSecurity::HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    // A text without a scheme has no host here, so a bare "localhost" gives an empty result.
    if (scheme == std::string_view::npos) return {};
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
    // A user part ("name@") is not the host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        // Brackets enclose an IPv6 address, whose colons must not be taken for a port:
        // "[::1]:5080" gives "::1". Without a closing bracket the host is empty.
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(1, close - 1));
    }
    return std::string(authority.substr(0, std::min(authority.find(':'), authority.size())));
}

void TransportSecurity::EnsureAllowed(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::string protocol = scheme == std::string::npos ? std::string() : Lower(std::string_view(url).substr(0, scheme));
    const std::string host = HostOf(url);
    // An empty host is refused for either protocol, which covers every URL that HostOf cannot
    // read.
    if (host.empty() || (protocol != "https" && protocol != "http"))
        throw vx::InvalidOperationException(vx::Format("The request to {0} has no HTTPS address", url));
    if (protocol == "http" && !IsLoopbackHost(host))
        throw vx::InvalidOperationException(
            vx::Format("The request to {0} must use HTTPS: only a loopback host is reached over plain HTTP", url));
}

std::string TransportSecurity::CertificateAuthorityFile() { return Engine::BuildSettings::Get("ApiCaFile"); }

} // namespace Vexlings::Game::ApiProxy
