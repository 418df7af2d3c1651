/*
 * Builds the popup window's object tree in code and offers it to the interface bundle under the
 * template's asset path. The tree nests as root, dim overlay, window, with the background, frame,
 * title bar and corner buttons side by side in the window, and the content placeholder inside the
 * background. While building, each part is linked into the ModalPopup component on the root, and
 * ModalPopup::Show later works through those links. The title bar and both buttons start inactive,
 * and the window turns them on according to its options.
 */
#include "ui/toolkit/modal/ModalPopupTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/advisor/HelpButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/modal/ModalOverlay.h"
#include "ui/toolkit/modal/ModalPopup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;
using TemplateParts::ImageOn;
using TemplateParts::Rect;
using TemplateParts::Stretch;

constexpr Color32 kPanelFill{250, 243, 226, 255};
// Shared by the panel, the title bar and the first frame sprite, so their edges match.
constexpr Color32 kPanelOutline{120, 84, 50, 255};
constexpr Color32 kTitleFill{160, 112, 64, 255};
constexpr Color32 kButtonOutline{110, 70, 30, 255};




// Fills the parent with centred text and leaves the string to the caller. It is no raycast target,
// so a click on the caption reaches the button beneath.
vx::ObjectRef<Engine::RichText> Label(SceneObject* parent, float size, Engine::Color color) {
    auto rect = Rect("Text", parent);
    Stretch(*rect);
    auto text = rect->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// TButton needs SetTargetGraphic and a Label member. The position is an offset from the chosen
// corner: anchor {1, 1} with {-16, -16} puts the pivot 16 units left of and below the window's top
// right corner.
template <class TButton>
vx::ObjectRef<TButton> CornerButton(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                                    Color32 fill, const std::string& caption) {
    auto rect = Rect(name, parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    // With both anchors on one point the size delta is the full size, so the button stays 84 by 84
    // however large the window grows.
    rect->SetSizeDelta({84.0f, 84.0f});
    rect->SetAnchoredPosition(position);
    auto image = ImageOn(*rect, Art::RoundedPanel(fill, kButtonOutline, 16));
    auto button = rect->gameObject()->template AddComponent<TButton>();
    button->SetTargetGraphic(image);
    button->Label = Label(rect->gameObjectPtr(), 48.0f, Engine::Color::white());
    button->Label->SetText(caption);
    return button;
}

// Siblings are drawn in the order they are added, so the frame lies over the background and its
// content, and the title bar and buttons lie over the frame.
vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(ModalPopup::TEMPLATE_NAME);
    root->AddComponent<RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto popup = root->AddComponent<ModalPopup>();

    // The dim area over the whole screen; the window is its single child.
    auto overlayRect = Rect("Overlay", root.get());
    Stretch(*overlayRect);
    auto dim = overlayRect->gameObject()->AddComponent<Engine::Image>();
    // The image sits on the overlay's own object, where the overlay finds it without a link. Its
    // alpha of 0.6 is the one a blocking overlay fades to.
    dim->SetColor(Engine::Color(0.08f, 0.05f, 0.03f, 0.6f));
    popup->ModalOverlay = overlayRect->gameObject()->AddComponent<ModalOverlay>();

    auto window = Rect("PopupWindow", overlayRect->gameObjectPtr());
    // Only a starting size: Show replaces it with the content's size plus the insets.
    window->SetSizeDelta({900.0f, 600.0f});
    popup->PopupWindow = window;

    auto background = Rect("PanelBackground", window->gameObjectPtr());
    Stretch(*background, {-16.0f, -16.0f});
    popup->PanelBackground = ImageOn(*background, Art::RoundedPanel(kPanelFill, kPanelOutline, 24));
    background->gameObject()->AddComponent<Engine::Mask>();
    // Must stay a direct child of the background. Show adds the insets of the placeholder and of
    // its immediate parent, so those of a level in between or above would be missed.
    auto placeholder = Rect("ContentPlaceholder", background->gameObjectPtr());
    Stretch(*placeholder, {-48.0f, -48.0f});
    popup->PopupWindowContentPlaceholder = placeholder;

    auto frame = Rect("PanelFrame", window->gameObjectPtr());
    Stretch(*frame);
    // The order follows PopupPanelFrame, whose value is the index: Frame1 is 0 and Frame2 is 1.
    // The fill is fully transparent, as the frame is drawn over the content.
    popup->frameSprites = {Art::RoundedPanel(Color32(0, 0, 0, 0), kPanelOutline, 24),
                           Art::RoundedPanel(Color32(0, 0, 0, 0), Color32(176, 40, 40, 255), 24)};
    popup->PanelFrame = ImageOn(*frame, popup->frameSprites.front());
    popup->PanelFrame->SetFillCenter(false);
    // The frame covers the whole window and would otherwise catch the clicks meant for the content
    // under it.
    popup->PanelFrame->SetRaycastTarget(false);

    auto title = Rect("TitleContainer", window->gameObjectPtr());
    title->SetAnchorMin({0.0f, 1.0f});
    title->SetAnchorMax({1.0f, 1.0f});
    // The anchors span the window's width, so -160 is taken off it: a window 900 wide gets a bar
    // of 740. The height is a fixed 96, as both anchors share the top edge.
    title->SetSizeDelta({-160.0f, 96.0f});
    title->SetAnchoredPosition({0.0f, 8.0f});
    ImageOn(*title, Art::RoundedPanel(kTitleFill, kPanelOutline, 18));
    popup->titleContainer = title->gameObject();
    popup->titleText = Label(title->gameObjectPtr(), 52.0f, Engine::Color::white());
    popup->titleText->SetFontStyle(Engine::FontStyle::Bold);
    title->gameObject()->SetActive(false);

    auto close = CornerButton<VexlingsButton>("CloseButton", window->gameObjectPtr(), {1.0f, 1.0f}, {-16.0f, -16.0f},
                                              Color32(214, 90, 70, 255), "X");
    close->gameObject()->SetActive(false);
    popup->CloseButton = close->gameObject();
    auto help = CornerButton<HelpButton>("HelpButton", window->gameObjectPtr(), {0.0f, 1.0f}, {16.0f, -16.0f},
                                         Color32(86, 160, 222, 255), "?");
    help->gameObject()->SetActive(false);
    popup->HelpButton = help;
    return root;
}

} // namespace

// Passes a builder instead of a finished tree, so the bundle manager decides whether it is built
// at all.
void ModalPopupTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
