/*
 * Creates the objects of three scenes and wires them to their controllers. Small helpers make
 * canvases, backdrops, labels, the logo and the bar, and each public builder combines them. A
 * controller is added to an inactive holder, receives its references, and only then is the holder
 * activated, so that its start-up code finds them set. That order has to be kept when a new
 * reference is added.
 */
#include "menus/startup/StartUpScenes.h"

#include "assets/PlaceholderArt.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LogoScene.h"
#include "menus/startup/Maintenance.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"

namespace Vexlings::Game::Menu::StartUpScenes {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;
using Battlefield::GUI::TemplateParts::Rect;
using Battlefield::GUI::TemplateParts::ScreenScaled;
using Battlefield::GUI::TemplateParts::Stretch;

// Used for labels that name no colour of their own, such as the version and the mascot's balloon;
// text on darker grounds passes white.
const Engine::Color kTextColor{0.30f, 0.22f, 0.14f, 1.0f};

// A scene's own canvas, scaled from the reference size of the interface.
vx::ObjectRef<SceneObject> SceneCanvas(const std::string& name, int sortingOrder = 0) {
    auto root = SceneObject::Create(name);
    Stretch(*root->AddComponent<RectTransform>());
    ScreenScaled(*root)->SetSortingOrder(sortingOrder);
    return root;
}

vx::ObjectRef<Engine::Image> Backdrop(SceneObject* parent, Engine::Color color) {
    auto rect = Rect("Backdrop", parent);
    Stretch(*rect);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    // Being only decoration, the backdrop must not catch presses meant for controls.
    image->SetRaycastTarget(false);
    return image;
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                      const std::string& text, Engine::Color color = kTextColor) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, color);
}

// The game's logo: a rounded sign with the name on it.
vx::ObjectRef<RectTransform> Logo(SceneObject* parent, Vector2 position) {
    auto rect = Rect("VexlingsLogo", parent, {900.0f, 300.0f});
    rect->SetAnchoredPosition(position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(247, 178, 62, 255), Color32(110, 70, 30, 255), 40));
    // Slicing keeps the rounded corners undistorted when the sprite is stretched to the size of
    // the sign.
    image->SetType(Engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    // 860 by 260 inside a sign of 900 by 300 leaves a margin of 20 units on each side.
    auto name = Label("Name", rect->gameObjectPtr(), {860.0f, 260.0f}, {}, 150.0f, "Vexlings", Engine::Color::white());
    name->SetFontStyle(Engine::FontStyle::Bold);
    return rect;
}

// A bar: its background, the filled mask holding the fill, and the text over them.
vx::ObjectRef<Battlefield::GUI::ColoredBar> ProgressBar(SceneObject* parent, Vector2 size, Vector2 position) {
    auto background = Rect("ProgressBar", parent, size);
    background->SetAnchoredPosition(position);
    auto backgroundImage = background->gameObject()->AddComponent<Engine::Image>();
    backgroundImage->SetSprite(Art::RoundedPanel(Color32(90, 64, 40, 255), Color32(60, 40, 24, 255), 16));
    backgroundImage->SetType(Engine::Image::Type::Sliced);
    auto maskRect = Rect("Mask", background->gameObjectPtr());
    Stretch(*maskRect, {-12.0f, -12.0f});
    auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
    mask->SetSprite(Art::Solid(Color32(255, 255, 255, 255), 8));
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // The mask's own white image is not drawn; it only limits where its child, the coloured fill,
    // can be seen.
    maskRect->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto fillRect = Rect("Fill", maskRect->gameObjectPtr());
    Stretch(*fillRect);
    auto fill = fillRect->gameObject()->AddComponent<Engine::Image>();
    fill->SetSprite(Art::Solid(Color32(120, 200, 90, 255), 8));
    // The text hangs from the background and not from the mask, otherwise it would be cut off
    // along with the fill.
    auto labelRect = Rect("Label", background->gameObjectPtr());
    Stretch(*labelRect);
    auto label = labelRect->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(40.0f);
    label->SetColor(Engine::Color::white());
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto bar = background->gameObject()->AddComponent<Battlefield::GUI::ColoredBar>();
    bar->_filledBar = fill;
    bar->_innerText = label;
    bar->_progressFormat = "";
    return bar;
}

} // namespace

void BuildSplash() {
    // The backdrop lies under the menu canvas, whose colour carries the scene changes over it.
    Backdrop(SceneCanvas("SplashBackdrop", -1).get(), Engine::Color(0.99f, 0.96f, 0.88f, 1.0f));
    auto canvas = SceneCanvas("Splash", 1);
    auto logo = Logo(canvas.get(), {});
    // One group on the logo's root lets LogoScene fade the sign and the name on it together
    // through a single alpha.
    auto group = logo->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto holder = SceneObject::Create("LogoScene");
    // LogoScene reads its logo and its next scene as it wakes, so the holder stays inactive until
    // both are set.
    holder->SetActive(false);
    auto controller = holder->AddComponent<LogoScene>();
    controller->_logo = group;
    // This is the fallback target: LogoScene replaces it with the main menu if the data and the
    // lobby are ready when the animation ends.
    controller->NextScene = Utils::Scene::Loading;
    holder->SetActive(true);
}

void BuildLoading() {
    Backdrop(SceneCanvas("LoadingBackdrop", -1).get(), Engine::Color(0.30f, 0.58f, 0.82f, 1.0f));
    auto canvas = SceneCanvas("Loading", 1);
    auto holder = SceneObject::Create("LoadingScene");
    holder->SetActive(false);
    auto controller = holder->AddComponent<LoadingScene>();
    controller->_vexlingsLogo = Logo(canvas.get(), {0.0f, 220.0f});
    controller->_progressBar = ProgressBar(canvas.get(), {1200.0f, 80.0f}, {0.0f, -440.0f});
    // As with the splash logo, a group gives the controller one alpha for the bar and everything
    // inside it.
    controller->_progressBarGroup = controller->_progressBar->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto version = Label("Version", canvas.get(), {400.0f, 50.0f}, {0.0f, 0.0f}, 28.0f, "");
    auto versionRect = version->gameObject()->GetComponent<RectTransform>();
    // The label is moved to the lower right corner by its anchors and pivot. Its right edge ends
    // 20 units from the side and its lower edge 10 units above the bottom, so the position passed
    // at creation no longer counts.
    versionRect->SetAnchorMin({1.0f, 0.0f});
    versionRect->SetAnchorMax({1.0f, 0.0f});
    versionRect->SetPivot({1.0f, 0.0f});
    versionRect->SetAnchoredPosition({-20.0f, 10.0f});
    controller->_versionLabel = version;
    // Created after the logo, bar and version so that it covers them, and before the mascot so
    // that the mascot stays on top.
    auto white = Rect("WhiteBackground", canvas.get());
    Stretch(*white);
    controller->_whiteBackground = white->gameObject()->AddComponent<Engine::Image>();
    // Starts fully transparent, so the scene is visible until the alpha is raised. It covers the
    // whole canvas and therefore must not take presses.
    controller->_whiteBackground->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    controller->_whiteBackground->SetRaycastTarget(false);

    // The welcoming mascot and its balloon, and the area that dismisses it, shown to a new player.
    auto mascot = Rect("WelcomingTavvo", canvas.get(), {1100.0f, 360.0f});
    mascot->SetAnchoredPosition({0.0f, -120.0f});
    auto area = mascot->gameObject()->AddComponent<Engine::Image>();
    area->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 240), Color32(110, 70, 30, 255), 30));
    area->SetType(Engine::Image::Type::Sliced);
    auto body = Rect("Tavvo", mascot->gameObjectPtr(), {220.0f, 220.0f});
    // Measured from the middle of the panel, the body spans -510 to -290 and the balloon's text
    // -250 to 510, which leaves 40 units between them and keeps both within the panel's half width
    // of 550.
    body->SetAnchoredPosition({-400.0f, 0.0f});
    auto bodyImage = body->gameObject()->AddComponent<Engine::Image>();
    bodyImage->SetSprite(Art::Ring(Color32(240, 140, 40, 255), 96, 48));
    bodyImage->SetRaycastTarget(false);
    controller->_welcomingTavvoText = Label("Balloon", mascot->gameObjectPtr(), {760.0f, 320.0f}, {130.0f, 0.0f}, 40.0f, "");
    controller->_welcomingTavvo = mascot->gameObject();
    // Added last, so it lies over the body and the balloon and a press anywhere on the panel
    // reaches the button.
    auto clickable = Rect("ClickableArea", mascot->gameObjectPtr());
    Stretch(*clickable);
    auto clickableImage = clickable->gameObject()->AddComponent<Engine::Image>();
    // The image is invisible but still needed: it is the graphic through which the button receives
    // presses.
    clickableImage->SetColor(Engine::Color::clear());
    auto button = clickable->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(clickableImage);
    // The listener keeps a reference it can test, so a press after the controller is gone does
    // nothing.
    vx::ObjectRef<LoadingScene> self = controller;
    button->onClick().AddListener([self] {
        if (self.alive()) self->ProceedAfterWelcomingTavvo();
    });
    controller->_clickableArea = clickable->gameObject();
    // Hidden from the start, so a player who is not to be welcomed never sees it flash up.
    mascot->gameObject()->SetActive(false);
    // Activated only after every reference above is in place, including the hidden mascot and its
    // clickable area.
    holder->SetActive(true);
}

void BuildMaintenance() {
    auto canvas = SceneCanvas("Maintenance");
    // Here the backdrop shares the canvas with the text, so it must be created first to lie behind
    // the labels.
    Backdrop(canvas.get(), Engine::Color(0.35f, 0.42f, 0.55f, 1.0f));
    Label("Title", canvas.get(), {1600.0f, 120.0f}, {0.0f, 200.0f}, 80.0f, "Vexlings Island is under maintenance",
          Engine::Color::white());
    // This line is the start of a sentence that the availability label below completes, for
    // example "We will be back" and "in a few moments". A change of wording has to fit both.
    Label("Back", canvas.get(), {1600.0f, 80.0f}, {0.0f, 60.0f}, 48.0f, "We will be back", Engine::Color::white());
    auto holder = SceneObject::Create("Maintenance");
    holder->SetActive(false);
    auto component = holder->AddComponent<Maintenance>();
    // Left blank here; Maintenance fills it on its first update.
    component->_availabilityLabel = Label("Availability", canvas.get(), {1600.0f, 90.0f}, {0.0f, -40.0f}, 56.0f, "",
                                          Engine::Color::white());
    holder->SetActive(true);
}

} // namespace Vexlings::Game::Menu::StartUpScenes
