/*
 * Compares the account section's wording with complete expected strings, for players built in
 * memory with no scene, server or login. One table runs each player through the captions and
 * button texts, which follow from the password flag, the recovery e-mail and the external links.
 * The other covers the log-out refusal, which also depends on a running match and on whether Apple
 * log-in is on offer. The functions get everything as arguments, so the rows share no state and
 * their order does not matter.
 */
#include "menus/mainmenu/PlayerAccountTexts.h"

#include "models/player/PlayerFull.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Vexlings::Game::Menu::PlayerAccountTexts;
using Vexlings::Models::ExternalAccountProvider;
using Vexlings::Models::PlayerFull;

// The name is fixed, so one log-out caption fits all rows. Leaving out facebookName gives a linked
// account without a social name, whose caption then ends after "Connected to Facebook".
PlayerFull Account(bool password, std::string email, bool confirmed, ExternalAccountProvider links, std::string facebookName = "") {
    PlayerFull player;
    player.SetName("Vex");
    player.IsPasswordProtected = password;
    player.RecoveryEmail = std::move(email);
    player.RecoveryEmailConfirmed = confirmed;
    player.ExternalLogins = links;
    player.FacebookName = std::move(facebookName);
    return player;
}

TEST(PlayerAccountTextsTest, TheCaptionsSayHowTheAccountIsProtected) {
    struct Row {
        const char* name;
        PlayerFull player;
        std::string password, passwordButton, facebook, facebookButton, apple, appleButton;
    };
    // The second row's e-mail is two spaces, which must count as no address; a plain test for
    // empty would print a blank recovery e-mail. The fourth and fifth rows differ in the social
    // name: without one the caption is "Connected to Facebook", with "Vex F." it adds " as Vex
    // F.". The fifth combines two link flags with |, and each provider's texts must follow its own
    // flag.
    const Row rows[] = {
        {"a device account", Account(false, "", false, ExternalAccountProvider::Undefined),
         "Your account is NOT password-protected", "Protect with a password", "Connect to Facebook to challenge your friends",
         "Connect to Facebook", "Not connected to Apple Id", "Sign up with Apple"},
        {"protected, no recovery e-mail", Account(true, "  ", false, ExternalAccountProvider::Undefined),
         "Your account is password-protected\n<style=WARN>(no recovery email associated yet!)</style>", "Change your password",
         "Connect to Facebook to challenge your friends", "Connect to Facebook", "Not connected to Apple Id", "Sign up with Apple"},
        {"protected, e-mail confirmed", Account(true, "vex@example.org", true, ExternalAccountProvider::Undefined),
         "Your account is password-protected\n(recovery email: vex@example.org)", "Change your password",
         "Connect to Facebook to challenge your friends", "Connect to Facebook", "Not connected to Apple Id", "Sign up with Apple"},
        {"protected, e-mail not validated", Account(true, "vex@example.org", false, ExternalAccountProvider::Facebook),
         "Your account is password-protected\n(vex@example.org <style=WARN><nobr>not validated</nobr></style> yet)",
         "Change your password", "Connected to Facebook", "Disconnect Facebook", "Not connected to Apple Id", "Sign up with Apple"},
        {"linked to both, with a social name",
         Account(false, "", false, ExternalAccountProvider::Facebook | ExternalAccountProvider::Apple, "Vex F."),
         "Your account is NOT password-protected", "Protect with a password", "Connected to Facebook as Vex F.",
         "Disconnect Facebook", "Connected to Apple Id", "Disconnect from Apple"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The password, e-mail and links differ from row to row while this text stays the same, so
        // it may depend on none of them.
        EXPECT_EQ(PlayerAccountTexts::LogoutCaption(row.player), "Logged in as Vex");
        EXPECT_EQ(PlayerAccountTexts::PasswordCaption(row.player), row.password);
        EXPECT_EQ(PlayerAccountTexts::PasswordButton(row.player), row.passwordButton);
        EXPECT_EQ(PlayerAccountTexts::FacebookCaption(row.player), row.facebook);
        EXPECT_EQ(PlayerAccountTexts::FacebookButton(row.player), row.facebookButton);
        EXPECT_EQ(PlayerAccountTexts::AppleCaption(row.player), row.apple);
        EXPECT_EQ(PlayerAccountTexts::AppleButton(row.player), row.appleButton);
    }
}

// An empty optional means the log-out may go on to its question. A password or a single link is
// enough to keep an account, but neither helps during a match.
TEST(PlayerAccountTextsTest, ALogOutIsRefusedDuringAMatchAndForAnAccountThatWouldBeLost) {
    struct Row {
        const char* name;
        PlayerFull player;
        // apple says whether the device offers Apple log-in, not whether the account is linked to
        // Apple. It changes the advice in the refusal.
        bool inMatch, apple;
        std::optional<std::string> refusal;
    };
    // The shared beginning stops before the closing tag, since the two device rows end
    // differently: ".</small>" without Apple log-in and "/Apple ID.</small>" with it.
    const std::string lost = "You cannot log out your profile: it would be lost.<small>Set a password or connect it to Facebook";
    // The last row has both a password and a Facebook link, so only the match can refuse it. The
    // Apple row has no password, which shows that the link alone is enough.
    const Row rows[] = {
        {"a device account", Account(false, "", false, ExternalAccountProvider::Undefined), false, false, lost + ".</small>"},
        {"a device account where Apple log-in exists", Account(false, "", false, ExternalAccountProvider::Undefined), false, true,
         lost + "/Apple ID.</small>"},
        {"a protected account", Account(true, "", false, ExternalAccountProvider::Undefined), false, false, std::nullopt},
        {"an account linked to Apple", Account(false, "", false, ExternalAccountProvider::Apple), false, true, std::nullopt},
        {"during a match", Account(true, "", false, ExternalAccountProvider::Facebook), true, false,
         "You cannot log out your profile while you're involved in a match."},
    };
    for (const Row& row : rows) {
        const auto refusal = PlayerAccountTexts::LogoutRefusal(row.player, row.inMatch, row.apple);
        // Once both sides agree on having a value, the expected text can be dereferenced inside
        // the branch below without a check of its own.
        ASSERT_EQ(refusal.has_value(), row.refusal.has_value()) << row.name;
        if (refusal) {
            EXPECT_EQ(refusal->Title, "Logout denied") << row.name;
            EXPECT_EQ(refusal->Text, *row.refusal) << row.name;
        }
    }
    EXPECT_EQ(PlayerAccountTexts::UnlinkQuestion("Facebook"),
              "Are you sure you want to unlink your Facebook account? You will no longer be able to look for Facebook friends.");
    // The sentence about looking for friends belongs to Facebook alone, so the Apple question ends
    // after its first sentence.
    EXPECT_EQ(PlayerAccountTexts::UnlinkQuestion("Apple"), "Are you sure you want to unlink your Apple account?");
}

} // namespace
