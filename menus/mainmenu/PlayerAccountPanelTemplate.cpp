/*
 * Builds the account section's objects and links them to the fields that the panel's Awake and
 * Refresh read. Build puts the panel on the given object, then adds the title, the rows, the
 * name-search toggle and the admin button; MakeRow, Button and Label do the repeated work. Most
 * texts are left empty here because Refresh fills them from the player.
 */
#include "menus/mainmenu/PlayerAccountPanelTemplate.h"

#include "assets/PlaceholderArt.h"
#include "menus/mainmenu/PlayerAccountPanel.h"
#include "models/settings/AccountSettings.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AccountSettingToggle.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

constexpr Color32 kRowFill{255, 250, 238, 255};
constexpr Color32 kOutline{120, 84, 50, 255};
constexpr Color32 kButtonFill{247, 178, 62, 255};
const Engine::Color kTextColor{0.30f, 0.22f, 0.14f, 1.0f};
constexpr float kRowWidth = 1180.0f;
// The first three rows stand 140 apart (200, 60, -80), so a height of 130 leaves a gap of 10
// between them. A taller row needs wider steps in Build.
constexpr float kRowHeight = 130.0f;

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                      const std::string& text = {}) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor, Engine::TextAnchor::MiddleLeft);
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     const std::string& text) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(kButtonFill, kOutline, 16));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    // Label aligns to the left, as captions need, so the button's own label is centred again
    // afterwards. It is also stored in the button's Label field.
    auto label = Label("Label", rect->gameObjectPtr(), size, {}, 30.0f, text);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetFontStyle(Engine::FontStyle::Bold);
    button->Label = label;
    return button;
}

// One row of the section: its background, a caption on the left and a button on the right.
struct Row {
    vx::ObjectRef<SceneObject> Object;
    vx::ObjectRef<Engine::RichText> Caption;
    vx::ObjectRef<VexlingsButton> Action;
};

// Caption and button start without text; the caller or the panel's Refresh supplies it. The y is
// the row's place on the panel, with x always in the middle.
Row MakeRow(const std::string& name, SceneObject* parent, float y) {
    auto rect = Placed(name, parent, {kRowWidth, kRowHeight}, {0.0f, y});
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(kRowFill, kOutline, 14));
    image->SetType(Engine::Image::Type::Sliced);
    // The background takes no pointer hits and leaves them to the button.
    image->SetRaycastTarget(false);
    Row row;
    row.Object = rect->gameObject();
    row.Caption = Label("Caption", rect->gameObjectPtr(), {760.0f, kRowHeight - 10.0f}, {-190.0f, 0.0f}, 30.0f);
    // Measured from the row's centre, the caption spans -570 to 190 (760 wide at -190) and the
    // button 230 to 570 (340 wide at 400). That leaves 40 between them and 20 to the row's edges
    // at -590 and 590. The button must remain a direct child of the row, because Refresh hides the
    // Apple row through the button's parent.
    row.Action = Button("Button", rect->gameObjectPtr(), {340.0f, 86.0f}, {400.0f, 0.0f}, {});
    return row;
}

} // namespace

vx::ObjectRef<PlayerAccountPanel> PlayerAccountPanelTemplate::Build(SceneObject* panelObject) {
    auto panel = panelObject->AddComponent<PlayerAccountPanel>();
    auto title = Label("Title", panelObject, {kRowWidth, 70.0f}, {0.0f, 300.0f}, 44.0f, "Your account");
    title->SetFontStyle(Engine::FontStyle::Bold);

    const Row logout = MakeRow("LogoutRow", panelObject, 200.0f);
    panel->_logoutCaption = logout.Caption;
    panel->_logoutButton = logout.Action;
    // Set here for good: Refresh writes the log-out caption but not this button's text.
    logout.Action->SetText("Log out");

    const Row password = MakeRow("PasswordRow", panelObject, 60.0f);
    panel->_passwordCaption = password.Caption;
    panel->_passwordButton = password.Action;

    const Row facebook = MakeRow("FacebookRow", panelObject, -80.0f);
    panel->_facebookCaption = facebook.Caption;
    panel->_facebookButton = facebook.Action;
    // Whether others may find the player by the social-network name, under the row.
    auto searchRect = Placed("FacebookNameSearches", panelObject, {560.0f, 56.0f}, {-300.0f, -172.0f});
    auto background = searchRect->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(235, 224, 200, 255), kOutline, 10));
    background->SetType(Engine::Image::Type::Sliced);
    auto toggle = searchRect->gameObject()->AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(background);
    auto check = Placed("Check", searchRect->gameObjectPtr(), {36.0f, 36.0f}, {-245.0f, 0.0f})->gameObject()->AddComponent<Engine::Image>();
    check->SetSprite(Art::Solid(Color32(70, 170, 80, 255), 8));
    check->SetRaycastTarget(false);
    // The check mark is the toggle's graphic for its state, while the background is the target
    // graphic for pointer feedback.
    toggle->SetGraphic(check);
    auto searchLabel = Label("Label", searchRect->gameObjectPtr(), {470.0f, 56.0f}, {30.0f, 0.0f}, 26.0f, "Friends can find me by my Facebook name");
    // Switched off before the setting toggle is added, so that component gets its links and its
    // setting while the object is inactive. Refresh turns it on for a player linked to Facebook.
    searchRect->gameObject()->SetActive(false);
    auto searches = searchRect->gameObject()->AddComponent<Battlefield::GUI::AccountSettingToggle>();
    searches->toggle = toggle;
    searches->label = searchLabel;
    // The setting is worded as a negative, which is why the text for "on" speaks of being hidden.
    searches->setting = ::Vexlings::AccountSettings::NotDiscoverableByName;
    searches->onText = "Hidden from name searches";
    panel->_facebookNameSearches = searches;

    // The Apple button's parent is the whole row, hidden where the device has no Sign in with Apple.
    const Row apple = MakeRow("AppleRow", panelObject, -250.0f);
    panel->_appleCaption = apple.Caption;
    panel->_appleButton = apple.Action;

    panel->_adminButton = Button("AdminButton", panelObject, {240.0f, 70.0f}, {470.0f, 300.0f}, "Admin");
    // Hidden until a refresh finds the Admin role, so other players do not see it even before the
    // first refresh.
    panel->_adminButton->gameObjectPtr()->SetActive(false);
    return panel;
}

} // namespace Vexlings::Game::Menu
