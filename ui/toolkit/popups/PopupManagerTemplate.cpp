/*
 * Builds the pop-up interface in code and hands its builder to the asset bundle manager under
 * ASSET_PATH. BuildTemplate makes the root with canvas, scaler and PopupManager; Fill then hangs
 * the message panel and the loading screen under that root and stores the parts the manager works
 * with straight in its private fields. Creation order matters: a part must exist before another is
 * wired to it, and siblings are laid out and drawn in the order they are made. The canvas, panel,
 * text field and loading screen start switched off, so a fresh copy shows nothing until they are
 * turned on.
 */
#include "ui/toolkit/popups/PopupManagerTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/FullscreenWaitingOverlay.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/WaitingOverlay.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Ostrel {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = Vexlings::Game::AssetsDatabase::PlaceholderArt;
using Vexlings::Game::Battlefield::GUI::TemplateParts::Rect;
namespace GUI = Vexlings::Game::Battlefield::GUI;

constexpr Color32 kPanelFill{250, 243, 226, 255};
constexpr Color32 kPanelOutline{120, 84, 50, 255};
constexpr Color32 kTitleFill{160, 112, 64, 255};
constexpr Color32 kButtonFill{247, 178, 62, 255};
constexpr Color32 kSecondaryFill{214, 200, 176, 255};
constexpr Color32 kButtonOutline{110, 70, 30, 255};
const Engine::Color kTextColor{0.30f, 0.22f, 0.14f, 1.0f};


// Stretched over the parent, inset by the given offsets.
void Stretch(RectTransform& rect, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    // With the anchors on opposite corners the offsets count from the parent's edges, so an inset
    // from the right or the top is a negative offsetMax: {-48, -140} ends the rect 48 units short
    // of the right edge and 140 below the top.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, float size, Engine::Color color,
                                      Engine::TextAnchor alignment) {
    auto rect = Rect(name, parent);
    Stretch(*rect);
    auto text = rect->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // A label often lies over a button's image; as a raycast target it would take the clicks meant
    // for the button.
    text->SetRaycastTarget(false);
    return text;
}

// Makes a root of its own, not a child of the manager's tree, because the manager copies it for
// each button of a box. Its 110 unit height equals the preferred height of the button row, whose
// layout leaves the size of its children alone.
vx::ObjectRef<SceneObject> ButtonTemplate(const std::string& name, Color32 fill) {
    auto root = SceneObject::CreateTemplate(name);
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({320.0f, 110.0f});
    auto image = root->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, kButtonOutline, 18));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = root->AddComponent<GUI::VexlingsButton>();
    button->SetTargetGraphic(image);
    button->ClickSound = Art::Tone("Button click", 880.0f, 0.04f);
    auto label = Label("Label", root.get(), 44.0f, kTextColor, Engine::TextAnchor::MiddleCenter);
    label->SetFontStyle(Engine::FontStyle::Bold);
    button->Label = label;
    return root;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(PopupManager::TEMPLATE_NAME);
    root->AddComponent<RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    // Nothing under the root is drawn while the canvas is off, even a part that is itself active.
    canvas->SetEnabled(false);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    // A match of 1 scales by height alone, so the canvas is 1080 units high on any screen and only
    // its width varies. A screen 2160 pixels high gets a scale of 2; a 4:3 one is 1440 units wide,
    // which still holds the 1100 unit panel.
    scaler->SetMatchWidthOrHeight(1.0f);
    auto manager = root->AddComponent<PopupManager>();
    PopupManagerTemplate::Fill(*manager, *root, *canvas);
    return root;
}

} // namespace

// Expects the manager and the canvas to sit on `root`, as BuildTemplate sets them up. The
// highlight colour, the open parameter and the font size limits are not touched here and keep the
// defaults of the class.
void PopupManagerTemplate::Fill(PopupManager& manager, SceneObject& root, Engine::Canvas& canvas) {
    manager.mainCanvas = vx::ObjectRef<Engine::Canvas>(&canvas);

    // The message panel, in the middle of the screen.
    auto panel = Rect("Panel", &root);
    // The height here is also the least height of the panel: the manager reads it at the first
    // fitting and only grows from it.
    panel->SetSizeDelta({1100.0f, 640.0f});
    auto panelImage = panel->gameObject()->AddComponent<Engine::Image>();
    panelImage->SetSprite(Art::RoundedPanel(kPanelFill, kPanelOutline, 24));
    // Slicing keeps the rounded corners at their own size while the middle stretches, so they stay
    // undistorted when the panel grows.
    panelImage->SetType(Engine::Image::Type::Sliced);
    panel->gameObject()->SetActive(false);
    manager.popupPanel = panel->gameObject();

    auto title = Rect("TitleBar", panel->gameObjectPtr());
    title->SetAnchorMin({0.0f, 1.0f});
    title->SetAnchorMax({1.0f, 1.0f});
    title->SetPivot({0.5f, 1.0f});
    // The bar is anchored to both top corners, so the width is relative: 1100 - 48 = 1052 units.
    // With the offset below it covers 24 to 124 units under the panel's top edge.
    title->SetSizeDelta({-48.0f, 100.0f});
    title->SetAnchoredPosition({0.0f, -24.0f});
    auto titleImage = title->gameObject()->AddComponent<Engine::Image>();
    titleImage->SetSprite(Art::RoundedPanel(kTitleFill, kPanelOutline, 18));
    titleImage->SetType(Engine::Image::Type::Sliced);
    manager.titleContainer = title->gameObject();
    manager.titleText = Label("Title", title->gameObjectPtr(), 56.0f, Engine::Color::white(), Engine::TextAnchor::MiddleCenter);
    manager.titleText->SetFontStyle(Engine::FontStyle::Bold);

    auto body = Rect("Content", panel->gameObjectPtr());
    // Starts 140 units below the top, 16 under the title bar. At the template's size this leaves
    // 1004 by 460 units, and since it is stretched, each unit the panel grows goes to this area.
    Stretch(*body, {48.0f, 40.0f}, {-48.0f, -140.0f});
    auto column = body->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(20.0f);
    // Without forced expansion the spare height goes to the child with a flexible height, the
    // message view; the text field and the button row keep their preferred heights.
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    manager.content = column;

    auto icon = Rect("Icon", body->gameObjectPtr());
    // Kept out of the column so that the icon stays in the top left corner and takes no height
    // from the message.
    icon->gameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    icon->SetAnchorMin({0.0f, 1.0f});
    icon->SetAnchorMax({0.0f, 1.0f});
    icon->SetSizeDelta({96.0f, 96.0f});
    icon->SetAnchoredPosition({48.0f, -48.0f});
    manager.messageIcon = icon->gameObject()->AddComponent<Engine::Image>();

    // The message in a view of its own: the panel grows with a long message up to the screen's
    // height, and the message scrolls in it beyond that.
    auto view = Rect("MessageView", body->gameObjectPtr());
    // Takes what the other rows leave: with the text field off, 460 - 110 for the buttons - 20
    // spacing = 330 units at the template's size.
    view->gameObject()->AddComponent<Engine::LayoutElement>()->SetFlexibleHeight(1.0f);
    view->gameObject()->AddComponent<Engine::RectMask2D>();
    auto scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetViewport(view);
    auto message = Label("Message", view->gameObjectPtr(), 60.0f, kTextColor, Engine::TextAnchor::MiddleCenter);
    auto messageRect = message->gameObject()->GetComponent<RectTransform>();
    // Replaces the stretched anchors set by Label. Held at the top edge, the text can be taller
    // than the view and grows downwards; stretched, it would always match the view and there would
    // be nothing to scroll.
    messageRect->SetAnchorMin({0.0f, 1.0f});
    messageRect->SetAnchorMax({1.0f, 1.0f});
    messageRect->SetPivot({0.5f, 1.0f});
    messageRect->SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(messageRect);
    // The wide margin keeps the text clear of the 96 unit icon, which the layout ignores and so
    // does not make room for.
    message->SetMargin({110.0f, 0.0f, 20.0f, 0.0f});
    manager.textWidget = message;

    auto inputRect = Rect("PopupInput", body->gameObjectPtr());
    inputRect->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(90.0f);
    auto inputImage = inputRect->gameObject()->AddComponent<Engine::Image>();
    inputImage->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kPanelOutline, 12));
    inputImage->SetType(Engine::Image::Type::Sliced);
    auto input = inputRect->gameObject()->AddComponent<Engine::InputField>();
    auto typed = Label("Text", inputRect->gameObjectPtr(), 44.0f, kTextColor, Engine::TextAnchor::MiddleLeft);
    typed->SetMargin({24.0f, 0.0f, 24.0f, 0.0f});
    auto placeholder = Label("Placeholder", inputRect->gameObjectPtr(), 44.0f, Engine::Color(0.55f, 0.5f, 0.45f, 1.0f),
                             Engine::TextAnchor::MiddleLeft);
    placeholder->SetMargin({24.0f, 0.0f, 24.0f, 0.0f});
    placeholder->SetFontStyle(Engine::FontStyle::Italic);
    input->SetTextComponent(typed);
    input->SetPlaceholder(placeholder);
    // An inactive child has no place in the column, so a plain message box gets neither the field
    // nor its spacing.
    inputRect->gameObject()->SetActive(false);
    manager.inputWidget = input;

    auto row = Rect("Buttons", body->gameObjectPtr());
    row->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(110.0f);
    auto buttons = row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    buttons->SetSpacing(40.0f);
    buttons->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // The row only places the buttons; they keep the size from their template.
    buttons->SetChildControlWidth(false);
    buttons->SetChildControlHeight(false);
    buttons->SetChildForceExpandWidth(false);
    buttons->SetChildForceExpandHeight(false);
    manager.popupButtonParent = row;

    // Made after the title bar and the content, so it is drawn over the corner of both.
    auto close = Rect("CloseButton", panel->gameObjectPtr());
    close->SetAnchorMin({1.0f, 1.0f});
    close->SetAnchorMax({1.0f, 1.0f});
    close->SetSizeDelta({84.0f, 84.0f});
    close->SetAnchoredPosition({-16.0f, -16.0f});
    auto closeImage = close->gameObject()->AddComponent<Engine::Image>();
    closeImage->SetSprite(Art::RoundedPanel(Color32(214, 90, 70, 255), kButtonOutline, 16));
    closeImage->SetType(Engine::Image::Type::Sliced);
    auto closeButton = close->gameObject()->AddComponent<GUI::VexlingsButton>();
    closeButton->SetTargetGraphic(closeImage);
    closeButton->Label = Label("Label", close->gameObjectPtr(), 48.0f, Engine::Color::white(), Engine::TextAnchor::MiddleCenter);
    closeButton->Label->SetText("X");
    manager.closeButton = closeButton;

    // The loading screen over everything, dimming the screen.
    auto loading = Rect("LoadingScreen", &root);
    // A later sibling of the panel, so it covers a pop-up that is open at the same time.
    Stretch(*loading);
    auto dim = loading->gameObject()->AddComponent<Engine::Image>();
    dim->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.65f));
    auto overlay = loading->gameObject()->AddComponent<GUI::FullscreenWaitingOverlay>();
    overlay->TextComponent = Label("Text", loading->gameObjectPtr(), 64.0f, Engine::Color::white(), Engine::TextAnchor::MiddleCenter);
    auto spinner = Rect("Spinner", loading->gameObjectPtr());
    spinner->SetSizeDelta({120.0f, 120.0f});
    spinner->SetAnchoredPosition({0.0f, -140.0f});
    auto ring = spinner->gameObject()->AddComponent<Engine::Image>();
    ring->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 8));
    ring->SetRaycastTarget(false);
    spinner->gameObject()->AddComponent<GUI::WaitingOverlay>()->RotationSpeed = 6.0f;
    loading->gameObject()->SetActive(false);
    manager.LoadingOverlay = overlay;

    // These two are held as assets: a copy of the manager refers to the same templates instead of
    // getting its own.
    manager.popupButtonPrefab = ButtonTemplate("PopupButton", kSecondaryFill);
    manager.mainPopupButtonPrefab = ButtonTemplate("MainPopupButton", kButtonFill);
    // MessageBoxIcon::None has no entry, so a lookup must allow for a missing sprite.
    manager.messageBoxIcons = {
        {MessageBoxIcon::Error, Art::Solid(Color32(214, 64, 52, 255), 8)},
        {MessageBoxIcon::Warning, Art::Solid(Color32(242, 201, 76, 255), 8)},
        {MessageBoxIcon::Invitation, Art::Solid(Color32(86, 160, 222, 255), 8)},
        {MessageBoxIcon::NewFriend, Art::Solid(Color32(111, 207, 151, 255), 8)},
        {MessageBoxIcon::FriendRequest, Art::Solid(Color32(111, 207, 151, 255), 8)},
        {MessageBoxIcon::SocialDisconnected, Art::Solid(Color32(150, 150, 150, 255), 8)},
        {MessageBoxIcon::SocialConnected, Art::Solid(Color32(59, 89, 152, 255), 8)},
        {MessageBoxIcon::NewClientVersionAvailable, Art::Solid(Color32(187, 107, 217, 255), 8)},
    };
}

void PopupManagerTemplate::EnsureRegistered() {
    // A callable is passed instead of a finished tree, so the parts are built only when it is run.
    Vexlings::Game::Utils::AssetBundleManager::AddTemplateUnlessShipped(Vexlings::Game::AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

} // namespace Ostrel
