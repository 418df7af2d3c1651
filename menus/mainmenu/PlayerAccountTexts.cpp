/*
 * Turns a player's log-in state into the sentences the account panel shows, keeping no state of
 * its own. The panel's Refresh asks for the captions and button texts, its log-out asks
 * LogoutRefusal before confirming, and unlinking asks UnlinkQuestion.
 */
#include "menus/mainmenu/PlayerAccountTexts.h"

#include "models/player/PlayerFull.h"

#include "base/text/Format.h"

namespace Vexlings::Game::Menu {

namespace {

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool LinkedToApple(const Models::PlayerFull& player) {
    return vx::HasFlag(player.ExternalLogins, Models::ExternalAccountProvider::Apple);
}

} // namespace

std::string PlayerAccountTexts::LogoutCaption(const Models::PlayerFull& player) {
    // A player without a name gives "Logged in as " with nothing after it.
    return vx::Format("Logged in as {0}", player.Name().value_or(""));
}

std::string PlayerAccountTexts::PasswordCaption(const Models::PlayerFull& player) {
    std::string caption = vx::Format("Your account is {0}password-protected", player.IsPasswordProtected ? "" : "NOT ");
    if (!player.IsPasswordProtected) return caption;
    // Blank is tested before the confirmed flag, so a missing address gives the warning and never
    // an empty pair of brackets.
    if (IsBlank(player.RecoveryEmail)) caption += "\n<style=WARN>(no recovery email associated yet!)</style>";
    else if (player.RecoveryEmailConfirmed) caption += vx::Format("\n(recovery email: {0})", player.RecoveryEmail);
    else caption += vx::Format("\n({0} <style=WARN><nobr>not validated</nobr></style> yet)", player.RecoveryEmail);
    return caption;
}

std::string PlayerAccountTexts::PasswordButton(const Models::PlayerFull& player) {
    return player.IsPasswordProtected ? "Change your password" : "Protect with a password";
}

std::string PlayerAccountTexts::FacebookCaption(const Models::PlayerFull& player) {
    if (!player.IsLinkedToFacebook()) return "Connect to Facebook to challenge your friends";
    std::string caption = "Connected to Facebook";
    // The name may be empty for a linked account, as when the panel finds nobody logged in.
    if (!player.FacebookName.empty()) caption += " as " + player.FacebookName;
    return caption;
}

std::string PlayerAccountTexts::FacebookButton(const Models::PlayerFull& player) {
    return player.IsLinkedToFacebook() ? "Disconnect Facebook" : "Connect to Facebook";
}

std::string PlayerAccountTexts::AppleCaption(const Models::PlayerFull& player) {
    return LinkedToApple(player) ? "Connected to Apple Id" : "Not connected to Apple Id";
}

std::string PlayerAccountTexts::AppleButton(const Models::PlayerFull& player) {
    return LinkedToApple(player) ? "Disconnect from Apple" : "Sign up with Apple";
}

// The match is checked first, so even a password-protected player is refused while in one. Outside
// a match, one external log-in or a password is enough, as either offers a way back in.
std::optional<PlayerAccountTexts::Refusal> PlayerAccountTexts::LogoutRefusal(const Models::PlayerFull& player, bool inMatch,
                                                                             bool appleLoginSupported) {
    if (inMatch) return Refusal{"Logout denied", "You cannot log out your profile while you're involved in a match."};
    if (player.ExternalLogins != Models::ExternalAccountProvider::Undefined || player.IsPasswordProtected) return std::nullopt;
    // Apple is offered only where it works: the hint ends in "Facebook/Apple ID." there and in
    // "Facebook." elsewhere.
    return Refusal{"Logout denied", std::string("You cannot log out your profile: it would be lost.<small>Set a password or connect it to Facebook") +
                                        (appleLoginSupported ? "/Apple ID" : "") + ".</small>"};
}

std::string PlayerAccountTexts::UnlinkQuestion(const std::string& provider) {
    std::string question = vx::Format("Are you sure you want to unlink your {0} account?", provider);
    // Compares the exact enumeration name; for another provider the question stays one sentence.
    if (provider == "Facebook") question += " You will no longer be able to look for Facebook friends.";
    return question;
}

} // namespace Vexlings::Game::Menu
