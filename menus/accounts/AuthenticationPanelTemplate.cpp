/*
 * Builds the account panel and its forms in code, as a template for AuthenticationPanel.
 * BuildTemplate creates the root, the dimming overlay and the forms container, then lets one
 * builder per form place a card with its controls and link them to the form component's fields.
 * The small helpers at the top give buttons, input fields and cards a common look. Object names
 * matter here, because AuthenticationPanel finds forms and hints by them. EnsureRegistered is the
 * entry point and passes the whole construction on as a function.
 */
#include "menus/accounts/AuthenticationPanelTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/accounts/AssignPasswordPanel.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/accounts/NicknameLoginPanel.h"
#include "menus/accounts/RegisterPanel.h"
#include "menus/accounts/SecureAccountPanel.h"
#include "menus/accounts/UserPasswordLoginPanel.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Menu {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Battlefield::GUI::VexlingsButton;
namespace Art = AssetsDatabase::PlaceholderArt;
using Battlefield::GUI::TemplateParts::Rect;

constexpr Color32 kPanelFill{250, 243, 226, 255};
constexpr Color32 kPanelOutline{120, 84, 50, 255};
constexpr Color32 kButtonFill{247, 178, 62, 255};
constexpr Color32 kSecondaryFill{214, 200, 176, 255};
constexpr Color32 kButtonOutline{110, 70, 30, 255};
const Engine::Color kTextColor{0.30f, 0.22f, 0.14f, 1.0f};

using Battlefield::GUI::TemplateParts::Placed;

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                      const std::string& text = {}) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// Builds a clickable button: a sliced rounded panel as background and click graphic, with a bold
// label of the same size as its child. The label is also stored in the button's Label field, which
// lets callers change the text later, as the password login form does. Leaving out the fill gives
// the main action's colour; secondary actions pass kSecondaryFill.
vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     const std::string& text, Color32 fill = kButtonFill) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, kButtonOutline, 18));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    auto label = Label("Label", rect->gameObjectPtr(), size, {}, 38.0f, text);
    label->SetFontStyle(Engine::FontStyle::Bold);
    button->Label = label;
    return button;
}

// Builds a text box from a background and two labels of the same size, one for the typed text and
// one for the placeholder. Both have the same alignment and the same margin of 24 on the left and
// right, so typed text starts where the placeholder stood. The placeholder differs by its italic
// style and paler colour.
vx::ObjectRef<Engine::InputField> Field(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                        const std::string& placeholderText, int characterLimit) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kPanelOutline, 12));
    image->SetType(Engine::Image::Type::Sliced);
    auto input = rect->gameObject()->AddComponent<Engine::InputField>();
    input->SetTargetGraphic(image);
    auto typed = Label("Text", rect->gameObjectPtr(), size, {}, 40.0f);
    typed->SetAlignment(Engine::TextAnchor::MiddleLeft);
    typed->SetMargin({24.0f, 0.0f, 24.0f, 0.0f});
    auto placeholder = Label("Placeholder", rect->gameObjectPtr(), size, {}, 40.0f, placeholderText);
    placeholder->SetAlignment(Engine::TextAnchor::MiddleLeft);
    placeholder->SetMargin({24.0f, 0.0f, 24.0f, 0.0f});
    placeholder->SetFontStyle(Engine::FontStyle::Italic);
    placeholder->SetColor(Engine::Color(0.55f, 0.5f, 0.45f, 1.0f));
    input->SetTextComponent(typed);
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(characterLimit);
    return input;
}

// A form's card in the middle of the screen, with its title; inactive until shown.
vx::ObjectRef<SceneObject> Card(const std::string& name, SceneObject* container, Vector2 size, const std::string& title) {
    auto rect = Placed(name, container, size, {});
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(kPanelFill, kPanelOutline, 24));
    image->SetType(Engine::Image::Type::Sliced);
    // The title's place follows from the card's size: it is 80 narrower than the card and its
    // centre lies 70 below the top edge. For the 1300 by 820 register card that gives a width of
    // 1220 and a height of 340 above the middle.
    auto heading = Label("Title", rect->gameObjectPtr(), {size.x - 80.0f, 90.0f}, {0.0f, size.y * 0.5f - 70.0f}, 56.0f, title);
    heading->SetFontStyle(Engine::FontStyle::Bold);
    // Cards start inactive, so that activating the overlay does not bring up all the forms at
    // once, stacked in the same place.
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

// Lays out the card for a new player: the banner with its portrait arrows on the left, nickname
// and colours on the right, and a strip with the ways to log in along the bottom. Positions count
// from the middle of the card, with positive y upwards. Each control the form works with is linked
// to one of its fields, while plain captions are created and not kept.
void BuildRegisterForm(SceneObject* container) {
    auto card = Card("RegisterPanel", container, {1300.0f, 820.0f}, "Welcome to Vexlings Island!");
    auto form = card->AddComponent<RegisterPanel>();

    auto bannerObject = SceneObject::Create("Banner", card.get());
    form->_playerBanner = Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate::Build(bannerObject.get());
    bannerObject->GetComponent<RectTransform>()->SetAnchoredPosition({-420.0f, 40.0f});
    auto previous = Button("PreviousPortrait", card.get(), {90.0f, 90.0f}, {-560.0f, -190.0f}, "<", kSecondaryFill);
    auto next = Button("NextPortrait", card.get(), {90.0f, 90.0f}, {-280.0f, -190.0f}, ">", kSecondaryFill);
    form->_previousPortraitButton = previous;
    form->_nextPortraitButton = next;

    Label("NicknameLabel", card.get(), {700.0f, 60.0f}, {200.0f, 190.0f}, 40.0f, "Choose your nickname");
    // The limit of 30 lies above the 20 characters named in the too-long hint, so a nickname can
    // be typed past that length instead of being cut off at it.
    form->_selectedUsername = Field("Nickname", card.get(), {640.0f, 100.0f}, {170.0f, 100.0f}, "Your nickname", 30);
    // The status mark and the loader ring share one centre beside the nickname field. The ring is
    // larger, 90 against 72, so it would surround the mark. Both start hidden and ignore raycasts,
    // so they take no clicks.
    auto status = Placed("ValidationStatus", card.get(), {72.0f, 72.0f}, {545.0f, 100.0f});
    form->_usernameValidationStatus = status->gameObject()->AddComponent<Engine::Image>();
    form->_usernameValidationStatus->SetRaycastTarget(false);
    status->gameObject()->SetActive(false);
    form->_positiveCheckmark = Art::Solid(Color32(70, 170, 80, 255), 8);
    form->_negativeCheckmark = Art::Solid(Color32(200, 70, 60, 255), 8);
    form->_undeterminedCheckmark = Art::Solid(Color32(190, 190, 190, 255), 8);
    auto loader = Placed("ValidationLoader", card.get(), {90.0f, 90.0f}, {545.0f, 100.0f});
    form->_usernameValidationLoader = loader->gameObject()->AddComponent<Engine::Image>();
    form->_usernameValidationLoader->SetSprite(Art::Ring(Color32(120, 84, 50, 255), 64, 8));
    form->_usernameValidationLoader->SetRaycastTarget(false);
    loader->gameObject()->SetActive(false);

    Label("ColorLabel", card.get(), {700.0f, 50.0f}, {200.0f, 10.0f}, 34.0f, "Your colours");
    const auto& sets = RegisterPanel::DefaultColorSets();
    // One picker is made per default colour set, 120 apart from x = -40, so the first three stand
    // at -40, 80 and 200. The object is named after the set's Id and not its index, while
    // _colorPickers keeps the order of the sets. A set added to the list gets its picker here
    // without further changes, but the row grows to the right with it.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto picker = Placed(std::to_string(sets[i].Id), card.get(), {90.0f, 90.0f},
                             {-40.0f + 120.0f * static_cast<float>(i), -70.0f});
        auto image = picker->gameObject()->AddComponent<Engine::Image>();
        image->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kButtonOutline, 14));
        image->SetType(Engine::Image::Type::Sliced);
        picker->gameObject()->AddComponent<Engine::Button>()->SetTargetGraphic(image);
        form->_colorPickers.push_back(image);
    }
    form->_registerButton = Button("RegisterButton", card.get(), {420.0f, 110.0f}, {200.0f, -220.0f}, "Let's play!");
    // Starts disabled, as there is no nickname yet that could be registered.
    form->_registerButton->SetInteractable(false);

    auto loginBackground = Placed("LoginBackground", card.get(), {1100.0f, 100.0f}, {0.0f, -345.0f});
    auto backgroundImage = loginBackground->gameObject()->AddComponent<Engine::Image>();
    backgroundImage->SetSprite(Art::RoundedPanel(kSecondaryFill, kPanelOutline, 16));
    backgroundImage->SetType(Engine::Image::Type::Sliced);
    // At first the strip shows just the button for players who already have an account. Its
    // background is disabled and the three login methods are inactive, while the strip object
    // itself stays active so that its child button can be seen.
    backgroundImage->SetEnabled(false);
    form->_showLoginButton =
        Button("ShowLoginButton", loginBackground->gameObjectPtr(), {560.0f, 80.0f}, {}, "I already have an account", kSecondaryFill);
    form->_passwordLoginButton =
        Button("PasswordLoginButton", loginBackground->gameObjectPtr(), {420.0f, 80.0f}, {-250.0f, 0.0f}, "Nickname and password");
    form->_facebookLoginButton =
        Button("FacebookLoginButton", loginBackground->gameObjectPtr(), {420.0f, 80.0f}, {250.0f, 0.0f}, "Facebook");
    form->_appleLoginButton = Button("AppleLoginButton", loginBackground->gameObjectPtr(), {300.0f, 80.0f}, {0.0f, 0.0f}, "Apple");
    for (const auto& hidden : {form->_passwordLoginButton, form->_facebookLoginButton, form->_appleLoginButton})
        hidden->gameObjectPtr()->SetActive(false);
}

// Builds the short login form, which asks for a nickname and no password. The nickname field has
// the same limit of 30 as the one on the register form.
void BuildNicknameLoginForm(SceneObject* container) {
    auto card = Card("NicknameLoginPanel", container, {1000.0f, 560.0f}, "Log in");
    auto form = card->AddComponent<NicknameLoginPanel>();
    Label("Hint", card.get(), {860.0f, 60.0f}, {0.0f, 110.0f}, 36.0f, "The nickname of this device's account");
    form->_username = Field("Nickname", card.get(), {640.0f, 100.0f}, {0.0f, 10.0f}, "Your nickname", 30);
    form->_loginButton = Button("LoginButton", card.get(), {360.0f, 100.0f}, {-200.0f, -170.0f}, "Log in");
    form->_closeButton = Button("CloseButton", card.get(), {360.0f, 100.0f}, {200.0f, -170.0f}, "New player", kSecondaryFill);
}

void BuildUserPasswordLoginForm(SceneObject* container) {
    auto card = Card("UserPasswordLoginPanel", container, {1000.0f, 720.0f}, "Log in with your password");
    auto form = card->AddComponent<UserPasswordLoginPanel>();
    // This field takes a nickname or an e-mail address, hence a limit of 60 where the plain
    // nickname fields have 30.
    form->_username = Field("UserName", card.get(), {640.0f, 100.0f}, {0.0f, 150.0f}, "Nickname or e-mail", 60);
    form->_password = Field("Password", card.get(), {640.0f, 100.0f}, {0.0f, 30.0f}, "Password", 60);
    form->_password->SetContentType(Engine::InputField::ContentType::Password);
    form->_loginButton = Button("LoginButton", card.get(), {360.0f, 100.0f}, {-200.0f, -110.0f}, "Log in");
    form->_otherMethodsButton = Button("OtherMethodsButton", card.get(), {360.0f, 100.0f}, {200.0f, -110.0f}, "Other ways", kSecondaryFill);
    form->_passwordForgetButton =
        Button("PasswordForgetButton", card.get(), {760.0f, 110.0f}, {0.0f, -250.0f}, "Forgot your password?", kSecondaryFill);
    // The form's text field refers to the button's own label, so a change to that text changes
    // what the button says. The size of 30 replaces the 38 that Button gives its labels.
    form->_passwordForgetText = form->_passwordForgetButton->Label;
    form->_passwordForgetText->SetFontSize(30.0f);
}

// Builds both password forms on the same component. The name decides which form type opens the
// card, and withOldPassword decides whether the old-password field is linked. AssignPasswordPanel
// relies on that link: without it the form skips the check for a missing old password and uses the
// device's own password as the old one.
void BuildPasswordForm(SceneObject* container, const std::string& name, bool withOldPassword) {
    auto card = Card(name, container, {1000.0f, withOldPassword ? 860.0f : 760.0f},
                     withOldPassword ? "Change your password" : "Protect your account");
    auto form = card->AddComponent<AssignPasswordPanel>();
    // The top row's height, from which the rest is counted. With the old password its field stands
    // at 230 and y drops to 120, which puts the new password at 120, the confirmation at 10, the
    // e-mail at -100 and the buttons at -240. Without it y stays 170 and the same rows stand at
    // 170, 60, -50 and -190. A row added in between has to move all those below it.
    float y = withOldPassword ? 230.0f : 170.0f;
    if (withOldPassword) {
        form->_oldPassword = Field("OldPassword", card.get(), {640.0f, 90.0f}, {0.0f, y}, "Current password", 60);
        y -= 110.0f;
    }
    form->_newPassword = Field("NewPassword", card.get(), {640.0f, 90.0f}, {0.0f, y}, "New password", 60);
    form->_confirmPassword = Field("ConfirmPassword", card.get(), {640.0f, 90.0f}, {0.0f, y - 110.0f}, "Repeat the password", 60);
    form->_recoveryEmail = Field("RecoveryEmail", card.get(), {640.0f, 90.0f}, {0.0f, y - 220.0f}, "Recovery e-mail address", 120);
    // The old-password reference is empty on the form that protects an account, so each field is
    // tested before use.
    for (const auto& field : {form->_oldPassword, form->_newPassword, form->_confirmPassword})
        if (field.alive()) field->SetContentType(Engine::InputField::ContentType::Password);
    form->_confirmButton = Button("ConfirmButton", card.get(), {360.0f, 100.0f}, {-200.0f, y - 360.0f}, "Confirm");
    // Disabled until CheckPasswordValidity finds no error, which takes at least one change in a
    // field.
    form->_confirmButton->SetInteractable(false);
    form->_cancelButton = Button("CancelButton", card.get(), {360.0f, 100.0f}, {200.0f, y - 360.0f}, "Cancel", kSecondaryFill);
}

// Builds the card that offers ways to protect a device-based account. The three offers stand 120
// apart and are 100 high, which leaves a gap of 20 between them. The button for later is smaller,
// stands further down and has the secondary colour.
void BuildSecureAccountForm(SceneObject* container) {
    auto card = Card("SecureAccountPanel", container, {1100.0f, 820.0f}, "Protect your account");
    auto form = card->AddComponent<SecureAccountPanel>();
    auto text = Label("Explanation", card.get(), {960.0f, 120.0f}, {0.0f, 200.0f}, 36.0f,
                      "Your account lives on this device only: protect it, and your island follows you to any device.");
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    form->_assignPasswordButton = Button("AssignPasswordButton", card.get(), {620.0f, 100.0f}, {0.0f, 50.0f}, "Protect with a password");
    form->_facebookButton = Button("FacebookButton", card.get(), {620.0f, 100.0f}, {0.0f, -70.0f}, "Connect to Facebook");
    form->_appleLoginButton = Button("AppleLoginButton", card.get(), {620.0f, 100.0f}, {0.0f, -190.0f}, "Sign in with Apple");
    form->_skipButton = Button("SkipButton", card.get(), {360.0f, 90.0f}, {0.0f, -320.0f}, "Later", kSecondaryFill);
}

// The texts behind the forms' error and success keys, each a hint section of its own.
void BuildHints(SceneObject* root, AuthenticationPanel& panel) {
    // The hints hang from the root and not from the overlay, so hiding the overlay does not
    // deactivate them along with the forms.
    auto object = SceneObject::Create("Hints", root);
    object->AddComponent<RectTransform>();
    auto hints = object->AddComponent<Battlefield::GUI::HintCollection>();
    // The panel's hints never stand for a scene's own.
    hints->_minLevelToShow = 1000;
    // The first part of each pair is the section name that ShowHint looks for, so it must match
    // the key in the form's code letter by letter. A key without a section here is logged by
    // ShowHint and shows no text.
    const std::vector<std::pair<std::string, std::string>> sections{
        {"Register_NicknameTooShortError", "Your nickname needs at least 5 characters."},
        {"Register_NicknameTooLongError", "Your nickname can have at most 20 characters."},
        {"Register_NicknameInUseError", "Somebody already plays with that nickname: try another one!"},
        {"AssignPassword_PasswordTooShort", "Your password needs at least 8 characters."},
        {"AssignPassword_PasswordMismatch", "The two passwords differ."},
        {"AssignPassword_InvalidEmail", "That is not a valid e-mail address."},
        {"AssignPassword_OldPasswordMissing", "Type your current password first."},
        {"AssignPasswordPanel_Success", "Your account is now protected by your password."},
        {"AssignPasswordPanel_SuccessButNeedsConfirmation",
         "Your account is now protected by your password: confirm your address with the e-mail we sent you."},
    };
    for (const auto& [name, message] : sections) {
        auto hint = SceneObject::Create(name, object.get())->AddComponent<Battlefield::GUI::Hint>();
        hint->Message = message;
        // The kind of hint is read from its name: "AssignPasswordPanel_Success" becomes a success,
        // while "AssignPassword_InvalidEmail" becomes an error. A new success key therefore needs
        // "Success" in its name, and an error key must not contain it.
        const bool isError = name.find("Success") == std::string::npos;
        hint->Type = isError ? Battlefield::GUI::Hint::HintType::Error : Battlefield::GUI::Hint::HintType::Success;
        hint->BlockBackground = false;
    }
    panel._hints = hints;
}

// Builds the object tree from the outside in: root, overlay, forms container, cards and finally
// the hints. The panel component goes on the root early, so that its links to the overlay, the
// container and the hints can be set as those come into being. ShowLoginForm depends on the first
// two and can do without the hints, which it tests before use.
vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate("AuthenticationPanel");
    root->AddComponent<RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto panel = root->AddComponent<AuthenticationPanel>();

    auto overlay = Rect("ModalOverlay", root.get());
    Battlefield::GUI::TemplateParts::Stretch(*overlay);
    overlay->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    // Starts hidden, so the fresh panel neither dims nor covers the scene; ShowLoginForm activates
    // the overlay when a form opens.
    overlay->gameObject()->SetActive(false);
    panel->_modalOverlay = overlay->gameObject();
    // The forms lie under the overlay: hiding it puts the form on screen away as well.
    auto forms = Rect("Forms", overlay->gameObjectPtr());
    Battlefield::GUI::TemplateParts::Stretch(*forms);
    panel->_formsContainer = forms->gameObject();
    // The forms must be direct children of this container, because ShowLoginForm searches one
    // level of children and compares their names.
    BuildRegisterForm(forms->gameObjectPtr());
    BuildNicknameLoginForm(forms->gameObjectPtr());
    BuildUserPasswordLoginForm(forms->gameObjectPtr());
    // The same builder runs twice, and the names keep the results apart: "AssignPasswordPanel"
    // sets a first password, "ChangePasswordPanel" also asks for the old one. Both cards carry the
    // same component type, so a lookup by type alone could not tell them apart.
    BuildPasswordForm(forms->gameObjectPtr(), "AssignPasswordPanel", false);
    BuildPasswordForm(forms->gameObjectPtr(), "ChangePasswordPanel", true);
    BuildSecureAccountForm(forms->gameObjectPtr());
    BuildHints(root.get(), *panel);
    return root;
}

} // namespace

// Passes a function and not a finished tree, so this call itself builds nothing. The path is the
// panel's own ASSET_PATH, which keeps the registration and the panel class in agreement.
// AuthenticationPanel::Open comes here before it first needs the panel.
void AuthenticationPanelTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, AuthenticationPanel::ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
