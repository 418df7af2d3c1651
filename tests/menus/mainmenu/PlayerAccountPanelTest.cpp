// The account section of the top banner's profile and the secure-account form, built from their
// shipped templates, with a player logged in on the development backend: the captions, the rows
// the device offers, the log-out refusals and question, the deep link to the password button, and
// the secure-account form that the hub's start-up opens for a weak account, skipped or answered.

#include "menus/mainmenu/PlayerAccountPanel.h"

#include "backend/AuthenticationManager.h"
#include "backend/LoginFormType.h"
#include "lobby/MatchSetup.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/accounts/SecureAccountPanel.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/DeepLink.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AccountSettingToggle.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/SocialSdk.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Build settings are passed through the process environment, under the name BuildSettings derives
// from the key, and a null value removes the variable. The environment outlives a single test, so
// a test that sets a key here has to clear it again, as the Facebook test does in its last line.
void SetSetting(const std::string& key, const char* value) {
    const std::string name = Engine::BuildSettings::EnvironmentVariableName(key);
    // The last argument makes setenv replace an existing value. With 0 the first value would stay,
    // and the Facebook test could not go from the forged token to the known one.
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
}

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::DeepLink;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::PlayerAccountPanel;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Menu::SecureAccountPanel;
using Vexlings::Models::ExternalAccountProvider;

// Every test starts with account 0 of the backend logged in through the ordinary login call. The
// tests then change that player object in memory and open the banner afterwards, because the texts
// are bound when the panel opens.
class PlayerAccountPanelTest : public Vexlings::Testing::BackendTest {
protected:
    // The base set-up comes first because it provides the backend whose account is read here. The
    // login finishes some frames later, hence the wait. If it does not finish, the fatal assertion
    // in SetUp keeps the test body from running, so the tests can count on a logged-in player.
    void SetUp() override {
        BackendTest::SetUp();
        const auto& account = backend->Account(0);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    }
    // The current match is static state. It is cleared here as well as in the log-out loop,
    // because a failed ASSERT leaves that loop early with the match still set, and the next test
    // would then begin inside a match.
    void TearDown() override {
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
        BackendTest::TearDown();
    }
    // The player as the row wants it; a new banner, so that its panel binds the player afresh.
    vx::ObjectRef<PlayerAccountPanel> OpenProfile(bool passwordProtected, ExternalAccountProvider links,
                                                  Vexlings::Models::AuthorizationRoles roles = {}) {
        // The changes below go to the logged-in player object itself, so whatever reads
        // LoggedInPlayer afterwards sees them. With no player, or no banner further down, the
        // result is an empty reference, which a caller has to test with alive() before using it.
        auto player = AuthenticationManager::LoggedInPlayer();
        if (!player) return {};
        player->IsPasswordProtected = passwordProtected;
        // The address exists only for a protected account and is left unconfirmed, so a protected
        // player opened through here gets the "not validated" caption, not the one with a
        // confirmed address.
        player->RecoveryEmail = passwordProtected ? "vex@example.org" : "";
        player->RecoveryEmailConfirmed = false;
        player->ExternalLogins = links;
        player->Roles = roles;
        // A banner left from an earlier row has bound the player as it was then. It is destroyed,
        // and one frame is run so that it is gone before Bring is asked for a banner; otherwise
        // the old texts could be read again.
        if (RecapMenu::IsCurrentlyInstanced()) {
            Engine::Destroy(RecapMenu::Singleton()->gameObject());
            game->RunFrames(1);
        }
        RecapMenu* banner = RecapMenu::Bring();
        if (!banner) return {};
        banner->OpenPanel(RecapMenu::RecapMenuPanels::Profile);
        game->RunFrames(1);
        return banner->GetComponentInChildren<PlayerAccountPanel>(true);
    }
    // The result is null both when there is no content and when the content is of another kind.
    // The tests therefore poll it in both directions: until it is set, to see a box open, and
    // until it is null, to see it close.
    static std::shared_ptr<Ostrel::StandardContent> Box() {
        return std::dynamic_pointer_cast<Ostrel::StandardContent>(Ostrel::PopupManager::Singleton()->CurrentContent());
    }
    // Presses a button by its action, not its label. The Facebook test declares a local struct of
    // the same name, which hides this helper from there on, so that test calls ButtonPressed
    // directly.
    static void Answer(Ostrel::MessageBoxAction action) { Ostrel::PopupManager::Singleton()->ButtonPressed(action); }
};

TEST_F(PlayerAccountPanelTest, TheProfileSaysHowTheAccountIsKeptAndShowsOnlyTheRowsTheDeviceOffers) {
    // The first fields are the state given to OpenProfile, the rest what the panel must then show.
    // nameSearches is the visibility of the Facebook name-search toggle and admin that of the
    // admin button.
    struct Row {
        const char* name;
        bool password;
        ExternalAccountProvider links;
        Vexlings::Models::AuthorizationRoles roles;
        std::string passwordCaption, passwordButton, facebookButton;
        bool nameSearches, admin;
    };
    const Row rows[] = {
        {"a device account", false, ExternalAccountProvider::Undefined, {}, "Your account is NOT password-protected",
         "Protect with a password", "Connect to Facebook", false, false},
        {"protected, e-mail not validated, an admin", true, ExternalAccountProvider::Undefined,
         Vexlings::Models::AuthorizationRoles::Admin,
         "Your account is password-protected\n(vex@example.org <style=WARN><nobr>not validated</nobr></style> yet)",
         "Change your password", "Connect to Facebook", false, true},
        {"linked to Facebook", false, ExternalAccountProvider::Facebook, {}, "Your account is NOT password-protected",
         "Protect with a password", "Disconnect Facebook", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto panel = OpenProfile(row.password, row.links, row.roles);
        ASSERT_TRUE(panel.alive());
        EXPECT_TRUE(RecapMenu::IsVisible());
        EXPECT_EQ(panel->_logoutCaption->text(), "Logged in as " + backend->Account(0).UserName);
        EXPECT_EQ(panel->_passwordCaption->text(), row.passwordCaption);
        EXPECT_EQ(panel->_passwordButton->Label->text(), row.passwordButton);
        EXPECT_EQ(panel->_facebookButton->Label->text(), row.facebookButton);
        // activeSelf reads the object's own flag, so a hidden parent cannot make a row that should
        // be shown look hidden.
        EXPECT_EQ(panel->_facebookNameSearches->gameObjectPtr()->activeSelf(), row.nameSearches);
        EXPECT_EQ(panel->_adminButton->gameObjectPtr()->activeSelf(), row.admin);
        // This device has no Sign in with Apple: its whole row stays hidden.
        EXPECT_FALSE(panel->_appleButton->gameObjectPtr()->parent()->activeSelf());
        // The texts change only on a refresh; the bound player stays the one shown.
        AuthenticationManager::LoggedInPlayer()->IsPasswordProtected = !row.password;
        // In the first row the flag is now true, yet the caption must still say NOT
        // password-protected. The flip does not reach the next row, because OpenProfile sets the
        // flag again.
        EXPECT_EQ(panel->_passwordCaption->text(), row.passwordCaption);
    }
}

// Each row opens a profile, presses log-out and reads the box that comes up. All three are then
// answered so that the player stays logged in, which lets one login serve the whole table.
TEST_F(PlayerAccountPanelTest, ALogOutIsRefusedDuringAMatchAndForAnAccountThatWouldBeLostElseItIsAsked) {
    struct Row {
        const char* name;
        bool password;
        bool inMatch;
        std::string title, text;
        std::vector<std::string> buttons;
    };
    // The match row is password-protected, so its refusal can come from the match alone. The last
    // row is the same account without a match, and there the question replaces the refusal.
    const Row rows[] = {
        {"a device account", false, false, "Logout denied",
         "You cannot log out your profile: it would be lost.<small>Set a password or connect it to Facebook.</small>", {"OK"}},
        {"during a match", true, true, "Logout denied", "You cannot log out your profile while you're involved in a match.", {"OK"}},
        {"a protected account", true, false, "Logout", "Are you sure you want to log out?", {"Yes", "Oh God, no!"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto panel = OpenProfile(row.password, ExternalAccountProvider::Undefined);
        // The match is set after the profile has been opened, so a panel that looked for one only
        // while binding would fail this row.
        if (row.inMatch) {
            auto record = std::make_shared<Vexlings::Models::Match>();
            record->SetId(77);
            Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(std::make_shared<Vexlings::Game::ApiProxy::MatchSetup>(record));
        }
        panel->_logoutButton->onClick().Invoke();
        ASSERT_TRUE(RunUntil([] { return Box() != nullptr; }));
        // The content is held by a shared pointer, so all the checks below look at the same box.
        const auto box = Box();
        EXPECT_EQ(box->Title, row.title);
        // Forty characters are enough to tell the refusals apart, since they part after "You
        // cannot log out your profile", which is 31 long. The question has 33 characters, and
        // substr stops at its end, so there the whole text is compared.
        EXPECT_NE(box->Text.find(row.text.substr(0, 40)), std::string::npos) << box->Text;
        // Where Apple log-in is offered, the refusal names Apple ID as a way to keep the account.
        // This device does not have it, so the advice must not mention it.
        EXPECT_EQ(box->Text.find("Apple"), std::string::npos);
        EXPECT_EQ(box->ButtonLabels, row.buttons);
        // Not now: the player stays logged in.
        Answer(row.buttons.size() > 1 ? Ostrel::MessageBoxAction::Cancel : Ostrel::MessageBoxAction::Proceed);
        // The box has to be gone before the next row, or that row's wait for a box would be met at
        // once by this one.
        ASSERT_TRUE(RunUntil([] { return Box() == nullptr; }));
        EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
        // Without this the protected account in the next row would still count as being in a match
        // and be refused instead of asked.
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
    }
}

TEST_F(PlayerAccountPanelTest, ALinkToThePasswordButtonOpensThePasswordFormThatFitsTheAccount) {
    struct Row {
        bool password;
        LoginFormType form;
    };
    // The link's last segment names the button, not the form. The same path must therefore lead to
    // AssignPassword for an account with no password and to ChangePassword for one that has it.
    for (const auto& row : {Row{false, LoginFormType::AssignPassword}, Row{true, LoginFormType::ChangePassword}}) {
        SCOPED_TRACE(ToString(row.form));
        OpenProfile(row.password, ExternalAccountProvider::Undefined);
        DeepLink link("RecapMenu/Profile/ChangePassword");
        RecapMenu::OpenDeepLink(link);
        ASSERT_TRUE(RunUntil([&] { return AuthenticationPanel::CurrentlyOpenedForm() == row.form; }));
        // Going back to no form lets the second row start with nothing open, as the first did.
        AuthenticationPanel::Singleton()->ShowLoginForm(LoginFormType::None, nullptr);
        game->RunFrames(2);
    }
    // A section the panel has no button for is refused.
    DeepLink unknown("RecapMenu/Profile/Options");
    // Menu and panel are the ones accepted above and only the last segment differs, so the
    // exception is about the section.
    EXPECT_THROW(RecapMenu::OpenDeepLink(unknown), vx::Exception);
}

// Follows one start-up step from the offer through the password form and back, then a skip and the
// reminder. The step must stay pending while the offer is open, because the hub waits on it before
// going on.
TEST_F(PlayerAccountPanelTest, AWeakAccountIsOfferedTheSecureAccountFormWhichASkipClosesWithAReminder) {
    auto player = AuthenticationManager::LoggedInPlayer();
    player->IsPasswordProtected = false;
    player->ExternalLogins = ExternalAccountProvider::Undefined;
    player->ExperiencePoints = 350;
    // With the last prompt at the earliest possible date, the waiting time between offers cannot
    // hold this one back, whatever an earlier test recorded.
    Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefDate::AccountProtection_LastPasswordAssignPrompt, vx::DateTime::MinValue);
    int completions = 0;
    auto step = std::make_shared<Callbacks<void>>();
    // Only successes are counted, so a step that failed would leave the count at zero and the wait
    // near the end of the test would run out.
    step->AddSuccessHandler([&completions] { ++completions; });
    AuthenticationManager::CheckAccountStrength(step);
    // No frame is run between the call and this check, so the form has to be current as soon as
    // CheckAccountStrength returns. The two frames after it are for the form's objects.
    ASSERT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::SecureAccount);
    game->RunFrames(2);
    auto form = AuthenticationPanel::Singleton()->GetComponentInChildren<SecureAccountPanel>(true);
    ASSERT_TRUE(form.alive());
    EXPECT_TRUE(form->gameObjectPtr()->activeInHierarchy());
    EXPECT_FALSE(form->_appleLoginButton->gameObjectPtr()->activeSelf());
    EXPECT_EQ(completions, 0);

    // The password choice moves on to the password form; coming back to the offer keeps the wait.
    form->_assignPasswordButton->onClick().Invoke();
    EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::AssignPassword);
    // The offer has to be the previous form again here. Going to the password form must neither
    // finish the step nor drop it, since the skip below still has to complete it.
    AuthenticationPanel::Singleton()->ShowPreviousForm(nullptr);
    EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::SecureAccount);
    game->RunFrames(2);

    form->_skipButton->onClick().Invoke();
    game->RunFrames(2);
    // The form is hidden, not destroyed: the same reference is read once more at the end of the
    // test.
    EXPECT_FALSE(form->gameObjectPtr()->activeInHierarchy());
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    EXPECT_EQ(Riruva::CurrentHintMessage().value_or(""), "Remember to protect your account later, in your account options");
    // The hub's step is held until the reminder goes.
    Riruva::Close();
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // Not offered again within four days.
    AuthenticationManager::CheckAccountStrength(nullptr);
    // The account is as weak as at the start, so the date recorded by the first offer has to hold
    // this one back. A null step is passed, as no one waits for the result.
    game->RunFrames(2);
    EXPECT_FALSE(AuthenticationPanel::Singleton()->_modalOverlay->activeSelf());
    EXPECT_FALSE(form->gameObjectPtr()->activeInHierarchy());
}

// The social network of the device is the local one, logged in as a user whose token the server
// knows: the Facebook button links the account on the server, and pressed again unlinks it once the
// player confirmed; a token the server refuses links nothing and leaves the panel as it was.
TEST_F(PlayerAccountPanelTest, TheFacebookButtonLinksTheAccountOnTheServerAndUnlinksItOnceConfirmed) {
    constexpr const char* kUserId = "10020030041";
    constexpr const char* kToken = "EAAB-social-token-of-the-panel";
    // The test keeps its own pointer to the concrete type, as it has to log the local network out
    // between the two attempts.
    auto sdk = std::make_shared<Engine::LocalSocialSdk>();
    Engine::SocialSdk::SetInstance(sdk);
    // The client the game registers as before it logs in.
    Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefEnum::ClientType, Vexlings::ClientType::PC);
    {
        // The server's state is shared with the code answering requests, so it is touched under
        // its lock. The inner block lets the lock go before the game runs and sends anything.
        auto lock = backend->State().Lock();
        // The server's record holds a digest of the token, not the token, so the same DigestOf has
        // to be applied here for kToken to match.
        backend->State().ExternalIdentities[{1, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
    }
    // Reads the link from the server's side, under the lock on each call. It gives the linked
    // player's id, or 0 when this social user has no link.
    const auto linkedPlayer = [this, kUserId] {
        auto lock = backend->State().Lock();
        const auto link = backend->State().ExternalLinks.find({1, kUserId});
        return link == backend->State().ExternalLinks.end() ? 0 : link->second;
    };
    // A label that no longer exists reads as empty text, so a comparison fails with a message
    // instead of using a dead reference.
    const auto shows = [](const vx::ObjectRef<Engine::RichText>& label) { return label.alive() ? label->text() : std::string(); };
    // The count covers the requests captured so far, not those since the last call, so the
    // expected numbers below are running totals.
    const auto requests = [this](const char* method, const char* path) { return backend->Captured().Requests(method, path).size(); };
    auto panel = OpenProfile(true, ExternalAccountProvider::Undefined);
    ASSERT_TRUE(panel.alive());
    const std::int32_t playerId = AuthenticationManager::LoggedInPlayer()->Id();

    // A token the server does not know: the button shows the failure, nothing is linked.
    SetSetting("SocialUserId", kUserId);
    // The user id is the one the server knows and the token alone is wrong, so the refusal can
    // only be about the token.
    SetSetting("SocialAccessToken", "forged-token");
    panel->_facebookButton->onClick().Invoke();
    ASSERT_TRUE(RunUntil([&] { return requests("POST", "/api/accounts/bindexternal") == 1; }));
    ASSERT_TRUE(RunUntil([] { return Box() != nullptr; }));
    EXPECT_NE(Box()->Text.find("Your social account could not be verified."), std::string::npos) << Box()->Text;
    // The last button is pressed with whatever action it carries, so the test does not depend on
    // which buttons an error box offers.
    Ostrel::PopupManager::Singleton()->ButtonPressed(Box()->ButtonActions.back());
    // The checks after this look for things that must not have happened, so there is no event to
    // wait for; a few frames give a wrong link the time to show itself.
    game->RunFrames(5);
    EXPECT_EQ(linkedPlayer(), 0);
    EXPECT_EQ(shows(panel->_facebookCaption), "Connect to Facebook to challenge your friends");
    // With no hint at all value_or gives an empty string, which passes. Only the success message
    // is ruled out.
    EXPECT_NE(Riruva::CurrentHintMessage().value_or(""), "Your account is now connected with Facebook");
    Riruva::Close();
    Ostrel::PopupManager::Singleton()->HidePopup();

    // The session begun with the forged token is ended before the setting changes, so that the
    // next press logs in afresh with the known one.
    sdk->LogOut();
    SetSetting("SocialAccessToken", kToken);
    panel->_facebookButton->onClick().Invoke();
    ASSERT_TRUE(RunUntil([&] { return Riruva::IsHintBeingShown(); }));
    EXPECT_EQ(Riruva::CurrentHintMessage().value_or(""), "Your account is now connected with Facebook");
    // Both sides are checked: the server must hold this player's id for the social user, and the
    // client's own player must count as linked without a new login.
    EXPECT_EQ(linkedPlayer(), playerId);
    EXPECT_TRUE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    // rfind with position 0 finds the text only at the very start, so this is a prefix test. The
    // caption may go on with " as" and the social name.
    EXPECT_EQ(shows(panel->_facebookCaption).rfind("Connected to Facebook", 0), 0u) << shows(panel->_facebookCaption);
    EXPECT_EQ(shows(panel->_facebookButton->Label), "Disconnect Facebook");
    // The confirmed unlink below waits for a hint to be shown, and this one, left open, would end
    // that wait too early.
    Riruva::Close();
    game->RunFrames(2);

    // unbinds is the total of unlink requests after the answer and linked is what the server must
    // then hold, with 0 for no link. A null caption is not compared.
    struct Answer {
        const char* name;
        Ostrel::MessageBoxAction action;
        std::size_t unbinds;
        int linked;
        const char* caption;
    };
    // The order matters. Cancelling sends nothing and leaves the server's link at playerId, so the
    // second row still has a link to remove; confirming brings the total to 1 and the link to 0.
    const Answer answers[] = {
        {"not now", Ostrel::MessageBoxAction::Cancel, 0, playerId, nullptr},
        {"yes, I'm sure", Ostrel::MessageBoxAction::Proceed, 1, 0, "Connect to Facebook to challenge your friends"},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        panel->_facebookButton->onClick().Invoke();
        ASSERT_TRUE(RunUntil([] { return Box() != nullptr; }));
        EXPECT_EQ(Box()->Title, "Unlink account");
        EXPECT_EQ(Box()->Text,
                  "Are you sure you want to unlink your Facebook account? You will no longer be able to look for Facebook friends.");
        EXPECT_EQ(Box()->ButtonLabels, (std::vector<std::string>{"Yes, I'm sure", "Wooops, no, no!"}));
        Ostrel::PopupManager::Singleton()->ButtonPressed(answer.action);
        // Only a confirmed unlink is announced. After a cancel there is nothing to wait for, and
        // the frames below stand in for the wait.
        if (answer.unbinds > 0) {
            ASSERT_TRUE(RunUntil([] { return Riruva::IsHintBeingShown(); }));
            EXPECT_EQ(Riruva::CurrentHintMessage().value_or(""), "Your account is no longer connected with Facebook");
            Riruva::Close();
        }
        game->RunFrames(5);
        EXPECT_EQ(requests("GET", "/api/accounts/unbindexternal"), answer.unbinds);
        EXPECT_EQ(linkedPlayer(), answer.linked);
        if (answer.caption) {
            EXPECT_EQ(shows(panel->_facebookCaption), answer.caption);
        }
    }
    // The refused token was told in a message box and must not have been counted among the errors
    // the fixture collects.
    EXPECT_TRUE(shownErrors.empty());
    // The network instance and the environment variables belong to the whole process, so they are
    // put back for the tests that follow.
    Engine::SocialSdk::SetInstance(nullptr);
    for (const char* key : {"SocialUserId", "SocialAccessToken"}) SetSetting(key, nullptr);
}

// The banner stays over the scenes, but its tab keeps off the battle's top edge.
TEST_F(PlayerAccountPanelTest, TheProfileTabKeepsOffTheBattle) {
    RecapMenu* banner = RecapMenu::Bring();
    ASSERT_NE(banner, nullptr);
    banner->OpenPanel(RecapMenu::RecapMenuPanels::Profile);
    // The tab is shown before the battle, so finding it hidden at the end is a change made by the
    // scene and not its starting state.
    EXPECT_TRUE(banner->_profileTab->activeSelf());
    // An empty battlefield, reached as the game reaches it.
    Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {});
    Vexlings::Game::Utils::ExecutionFlow::Load(Vexlings::Game::Utils::Scene::Battlefield);
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::Battlefield); }, 60));
    game->RunFrames(3);
    // The banner must outlive the scene change, and the next line reads its tab through the
    // singleton, so this has to hold first.
    ASSERT_TRUE(RecapMenu::IsCurrentlyInstanced());
    EXPECT_FALSE(RecapMenu::Singleton()->_profileTab->activeSelf());
    EXPECT_FALSE(RecapMenu::IsVisible());
}

} // namespace
