/*
 * Decides whether a link is a web address or a deep link and opens it accordingly. OpenLink looks
 * at the first four characters: "http" leads through ParseWebAddress to the system opener,
 * anything else becomes a DeepLink for BaseMenuScene. ParseWebAddress checks characters first,
 * then scheme, then host and port, and OpenInSystemBrowser does no checking itself, so callers
 * must pass it a parsed address.
 */
#include "menus/framework/LinkManager.h"

#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

// POSIX leaves this declaration to the program. Passing it on gives the opener the game's own
// environment.
extern char** environ;

namespace Vexlings::Game::Menu {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;

// Plain ASCII ranges keep the result independent of the locale and well defined for negative char
// values, unlike std::isalpha.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters an address may hold outside its host: unreserved, reserved and "%".
bool IsAddressCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    // strchr also finds the terminating zero of the list, so a zero character has to be excluded
    // explicitly.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t label = 0;
    // Runs one step past the end so that the last label is checked like the others. For "a.bc" the
    // checks fall at i = 1 with label 1 and at i = 4 with label 2.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            // Empty labels and labels starting or ending with "-" are no host name.
            if (label == 0 || label > 63 || host[i - 1] == '-' || host[i - label] == '-') return false;
            label = 0;
            continue;
        }
        if (!IsAlpha(host[i]) && !IsDigit(host[i]) && host[i] != '-') return false;
        ++label;
    }
    return true;
}

bool IsBracketedIpv6(std::string_view host) {
    // The shortest accepted form, "[::]", has four characters.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
        if (!IsHex(c) && c != ':' && c != '.') return false;
    return true;
}

bool IsAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    const std::size_t closing = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    // A colon starts a port only after the closing bracket: "[::1]" has none, while "[::1]:80" has
    // port 80.
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
        const std::string_view port = authority.substr(colon + 1);
        // Five digits at most keep value at 99999 or below, so the sum cannot overflow before the
        // range check.
        if (port.empty() || port.size() > 5) return false;
        int value = 0;
        for (char c : port) {
            if (!IsDigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        if (value == 0 || value > 65535) return false;
        host = authority.substr(0, colon);
    }
    return IsHostName(host) || IsBracketedIpv6(host);
}

} // namespace

std::optional<std::string> LinkManager::ParseWebAddress(std::string_view text) {
    if (text.empty() || text.size() > kMaxAddressLength) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsAddressCharacter(text[i])) return std::nullopt;
        // An escape needs two characters after "%": in "a%2" the "%" is at 1 and 1 + 2 reaches the
        // size 3, so the text is refused.
        if (text[i] == '%' && (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))) return std::nullopt;
    }
    const std::size_t separator = text.find("://");
    if (separator == std::string_view::npos) return std::nullopt;
    const std::string scheme = Lower(text.substr(0, separator));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const std::string_view rest = text.substr(separator + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    // Without "/", "?" or "#", authorityEnd is npos and substr takes the whole rest.
    if (!IsAuthority(rest.substr(0, authorityEnd))) return std::nullopt;
    // Only the scheme is lower-cased, since letter case can matter in a path or query.
    return scheme + "://" + std::string(rest);
}

bool LinkManager::OpenInSystemBrowser(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    // argv needs writable, null-terminated strings, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number instead of setting errno. Success means the opener
    // started, not that a page was shown.
    if (error != 0) {
        Engine::Debug::LogWarning(vx::Format("Unable to start the system browser: {0}", std::strerror(error)));
        return false;
    }
    // The opener ends on its own; its exit is collected so that no finished process lingers.
    std::thread([pid] {
        int status = 0;
        // Waiting blocks, so it has its own thread; a wait interrupted by a signal is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void LinkManager::OpenLink(const std::string& link) {
    if (Lower(std::string_view(link).substr(0, 4)) == "http") {
        const auto address = ParseWebAddress(link);
        if (!address) {
            // The text itself stays out of the log: it may carry anything.
            Engine::Debug::LogWarning("A web link was refused: it is not a well-formed http or https address");
            return;
        }
        OpenInSystemBrowser(*address);
        return;
    }
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>(link));
}

} // namespace Vexlings::Game::Menu
