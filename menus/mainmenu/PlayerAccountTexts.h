#pragma once
// What the account section of the player's profile says about how the player is logged in, and why
// a log-out is refused: a log-out is refused during a match, and for an account that has neither a
// password nor an external log-in, which would be lost.

#include <optional>
#include <string>

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Menu {

class PlayerAccountTexts {
public:
    PlayerAccountTexts() = delete;

    struct Refusal {
        std::string Title;
        std::string Text;
    };

    static std::string LogoutCaption(const Models::PlayerFull& player);
    // "Your account is ... password-protected", with the recovery e-mail's state on a second line
    // for a protected account.
    static std::string PasswordCaption(const Models::PlayerFull& player);
    static std::string PasswordButton(const Models::PlayerFull& player);
    static std::string FacebookCaption(const Models::PlayerFull& player);
    static std::string FacebookButton(const Models::PlayerFull& player);
    static std::string AppleCaption(const Models::PlayerFull& player);
    static std::string AppleButton(const Models::PlayerFull& player);

    // Why the player may not log out now; none when a confirmation is to be asked.
    static std::optional<Refusal> LogoutRefusal(const Models::PlayerFull& player, bool inMatch, bool appleLoginSupported);
    // The confirmation asked before unlinking the provider (its enumeration name).
    static std::string UnlinkQuestion(const std::string& provider);
};

} // namespace Vexlings::Game::Menu
