#pragma once
// Tells web addresses from deep links in the links of the game's texts: a web address goes to the
// system's opener, anything else is opened as a deep link. Only a well-formed http or https address
// leaves the game, and it reaches the opener as one argument, without a shell, so a link in a text
// from the server can never make the device run anything else.

#include <optional>
#include <string>
#include <string_view>

namespace Vexlings::Game::Menu {

class LinkManager {
public:
    LinkManager() = delete;

    // A text starting with "http" (any letter case) is a web address, opened in the system browser
    // when it is well-formed and refused with a warning otherwise; any other text is a deep link,
    // opened with BaseMenuScene::OpenMenu.
    static void OpenLink(const std::string& link);

    // The address as it may be handed to the opener: an http or https scheme (any letter case,
    // written lower-case in the result), a host name, an IPv4 address or a bracketed IPv6 address,
    // an optional port, and then only the characters an address may hold (no spaces, no control
    // characters, nothing beyond ASCII, "%" only before two hex digits), at most 2048 characters.
    // None for anything else, user names before the host included.
    static std::optional<std::string> ParseWebAddress(std::string_view text);

    // Starts the system opener (xdg-open) with the address as its only argument; false, logged,
    // when it could not be started. The opener's process is reaped when it ends.
    static bool OpenInSystemBrowser(const std::string& address);
};

} // namespace Vexlings::Game::Menu
