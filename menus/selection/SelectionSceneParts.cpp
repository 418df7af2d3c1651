/*
 * Builds the set-up scenes' interface pieces in code, with generated placeholder sprites in place
 * of drawn art. Two kinds of pieces come out of it: card templates, handed to the asset bundle
 * manager as builder functions for lists to copy, and live scene objects, built at once under the
 * parent given. A scene makes the canvas first, since the content panel and the opponent's banner
 * hang on it, and the other pieces go on whatever parent the caller picks. The builders create
 * objects, wire them into their control's fields and return a reference; they keep no state
 * between calls. Offsets are counted from the parent's centre unless the anchors are changed
 * afterwards.
 */
#include "menus/selection/SelectionSceneParts.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/bazaar/RaceControl.h"
#include "menus/bazaar/SkinControl.h"
#include "menus/matchmaking/FortressSlot.h"
#include "menus/players/MenuOpponentControl.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/GridLayoutGroup.h"

namespace Vexlings::Game::Menu::SelectionSceneParts {

namespace {

using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;
namespace Views = Battlefield::GUI::Controls::EntityMapped;

// Text gives this colour to each label it makes; a piece that needs another one, as Bar does, must
// set it after the label exists.
const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);
const Color32 kOutline(90, 60, 30, 255);

// Adds the background image to a rect that has none yet and returns it, so that Button can also
// use it as its target graphic. Sliced drawing keeps the rounded corners at their own size however
// far the panel is stretched; plain stretching would distort them.
vx::ObjectRef<Engine::Image> Panel(RectTransform& rect, Color32 fill, int radius = 14) {
    auto image = rect.gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, kOutline, radius));
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// The symbol lets the pointer through, so a click on it lands on the card beneath. It is created
// visible: showing or hiding it is left to the card that receives it as _lockedSymbol.
vx::ObjectRef<SceneObject> Padlock(SceneObject* parent, Vector2 position) {
    auto rect = Placed("LockedSymbol", parent, {36.0f, 36.0f}, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(70, 70, 80, 255), Color32(30, 30, 30, 255), 8));
    image->SetRaycastTarget(false);
    return rect->gameObject();
}

// A card of a race or a skin: a pale rounded panel that takes the selection's colour, its name and
// the padlock in its corner.
template <class TCard>
vx::ObjectRef<SceneObject> NamedCard(const char* name, Vector2 size, float fontSize) {
    // The root is a template to be copied, so whatever is set on it here, including the references
    // to its own children, is the starting state of the cards made from it.
    auto root = SceneObject::CreateTemplate(name);
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    auto background = root->AddComponent<Engine::Image>();
    // The fill is white because an image's colour multiplies its sprite: a tint set on _background
    // then shows as it is, while the darker outline only gets darker.
    background->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kOutline, 14));
    background->SetType(Engine::Image::Type::Sliced);
    auto card = root->AddComponent<TCard>();
    card->SelectOnClick = true;
    card->_background = background;
    // The name is 50 units narrower than the card and moved 10 to the left, which favours the
    // padlock's side. On a race card 270 wide it is 220 wide and spans -120 to 100 from the
    // centre.
    card->_name = Text("Name", root.get(), {size.x - 50.0f, size.y - 10.0f}, {-10.0f, 0.0f}, fontSize);
    // The centre lies 26 units inside the right edge. At a width of 270 that is 135 - 26 = 109,
    // and the 36 unit symbol ends at 127, leaving a margin of 8 whatever the card's width.
    card->_lockedSymbol = Padlock(root.get(), {size.x * 0.5f - 26.0f, 0.0f});
    return root;
}

// Unlike NamedCard this one has a fixed size and no padlock. Its picture covers heights -37.5 to
// 77.5 and its name -80 to -44, within the card's -85 to 85, so a change to one of the three sizes
// needs the others checked.
vx::ObjectRef<SceneObject> FortressCard() {
    auto root = SceneObject::CreateTemplate(FORTRESS_CARD);
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({250.0f, 170.0f});
    auto background = root->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(250, 240, 220, 255), kOutline, 14));
    background->SetType(Engine::Image::Type::Sliced);
    auto card = root->AddComponent<FortressSlot>();
    card->SelectOnClick = true;
    card->_fortressImage = Battlefield::GUI::TemplateParts::Picture("FortressImage", root.get(), {230.0f, 115.0f}, {0.0f, 20.0f});
    // Fortress pictures of other proportions are fitted inside the 230 by 115 area rather than
    // stretched to fill it.
    card->_fortressImage->SetPreserveAspect(true);
    card->_fortressName = Text("FortressName", root.get(), {240.0f, 36.0f}, {0.0f, -62.0f}, 24.0f);
    return root;
}

} // namespace

// Each template has two names to keep in step: the path it is registered under here, in lower case
// with folder and extension, and the mixed-case constant the lists copy it by, which also names
// the root object.
void EnsureCardTemplatesRegistered() {
    using Utils::AssetBundleManager;
    const std::string bundle = AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE;
    const std::string folder = "assets/vexlings/gui/dynamicallyloaded/listtemplates/";
    AssetBundleManager::AddTemplateUnlessShipped(bundle, folder + "raceselectionbuttontemplate.prefab",
                                                 [] { return NamedCard<RaceControl>(RACE_CARD, {270.0f, 76.0f}, 30.0f); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, folder + "skinselectionbuttontemplate.prefab",
                                                 [] { return NamedCard<SkinControl>(SKIN_CARD, {230.0f, 64.0f}, 26.0f); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, folder + "fortressslottemplate.prefab", [] { return FortressCard(); });
}

// The anchors span the whole parent, so the canvas has no size of its own to set. Children placed
// on it are laid out in the units of the reference size.
vx::ObjectRef<SceneObject> MakeCanvas() {
    auto canvas = SceneObject::Create("MenuCanvas");
    auto rect = canvas->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*canvas);
    // The backdrop is fully transparent and ignores the pointer; as a full-screen image it would
    // otherwise be hit wherever no other element lies above it.
    auto backdrop = canvas->AddComponent<Engine::Image>();
    backdrop->SetColor(Engine::Color::clear());
    backdrop->SetRaycastTarget(false);
    return canvas;
}

// On the 1920 by 1080 canvas the panel runs from -940 to 900 across and from -510 to 390 upwards,
// which leaves 150 units free above it. The title is shifted left and ends at 380, well short of
// the opponent's banner, which begins at 700.
vx::ObjectRef<RectTransform> MakeContent(SceneObject* canvas, const std::string& title) {
    auto content = Placed("WindowContent", canvas, {1840.0f, 900.0f}, {-20.0f, -60.0f});
    Panel(*content, Color32(245, 230, 200, 235), 24);
    Text("HeaderTitle", content->gameObjectPtr(), {1200.0f, 80.0f}, {-200.0f, 400.0f}, 56.0f, title);
    return content;
}

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// The caption is inset by 10 units at the sides and 5 above and below. Its font size is fixed at
// 40, so a long caption needs a wider button.
vx::ObjectRef<Battlefield::GUI::VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size,
                                                       Vector2 position, const std::string& caption) {
    auto rect = Placed(name, parent, size, position);
    auto image = Panel(*rect, Color32(150, 200, 90, 255), 18);
    auto button = rect->gameObject()->AddComponent<Battlefield::GUI::VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Text("Label", rect->gameObjectPtr(), {size.x - 20.0f, size.y - 10.0f}, {}, 40.0f, caption);
    return button;
}

// The layers are nested for clipping: the mask image is drawn only up to its fill amount, and the
// coloured image inside it shows only where the mask does. The coloured image therefore keeps its
// full size at any progress.
vx::ObjectRef<Battlefield::GUI::ProgressBar> Bar(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                                 Engine::Color fill) {
    auto rect = Placed(name, parent, size, position);
    auto background = rect->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Art::Solid(Color32(120, 100, 80, 255)));
    background->SetRaycastTarget(false);
    // Taking 6 from both dimensions leaves a border of 3 units of the background on each side: a
    // bar of 300 by 30 gets a mask of 294 by 24.
    auto maskRect = Placed("Mask", rect->gameObjectPtr(), size - Vector2(6.0f, 6.0f), {});
    auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
    mask->SetSprite(Art::Solid(Color32(255, 255, 255, 255)));
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mask->SetRaycastTarget(false);
    maskRect->gameObject()->AddComponent<Engine::Mask>();
    auto filled = Placed("Fill", maskRect->gameObjectPtr(), size - Vector2(6.0f, 6.0f), {})->gameObject()->AddComponent<Engine::Image>();
    filled->SetSprite(Art::Solid(Color32(255, 255, 255, 255)));
    filled->SetColor(fill);
    filled->SetRaycastTarget(false);
    auto bar = rect->gameObject()->AddComponent<Battlefield::GUI::ProgressBar>();
    bar->_progressMask = mask;
    bar->_filledBar = filled;
    bar->_emptyBar = background;
    // The label comes after the mask among the children, so it is drawn over the fill. Its font
    // follows the height, 18 for a bar 30 high, and white replaces the screen's usual text colour.
    bar->_innerText = Text("Label", rect->gameObjectPtr(), size, {}, size.y * 0.6f);
    bar->_innerText->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    return bar;
}

// The column count is fixed and rows are added as cards arrive. The width must hold the columns
// and the gaps of 12 between them: three race cards of 270 need 3 * 270 + 2 * 12 = 834.
vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> CardGroup(const std::string& name, SceneObject* parent, Vector2 size,
                                                                   Vector2 position, Vector2 cell, int columns) {
    auto rect = Placed(name, parent, size, position);
    auto grid = rect->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({12.0f, 12.0f});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    return rect->gameObject()->AddComponent<Battlefield::GUI::EntityRelatedRadioGroup>();
}

// The object is switched off while it is put together and on again as the last step, so the
// control does not become active before its banner, labels and strip are assigned. Anything added
// to the banner belongs between those two calls.
vx::ObjectRef<Views::MenuOpponentControl> OpponentBanner(SceneObject* canvas) {
    auto rect = Placed("OpponentBanner", canvas, {240.0f, 300.0f}, {0.0f, 0.0f});
    // Anchoring to the top-right corner makes the position count from there, so it has to be set
    // again after the anchors. With a size of 240 by 300, the offset (-140, -170) leaves 20 units
    // to both screen edges.
    rect->SetAnchorMin({1.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition({-140.0f, -170.0f});
    rect->gameObject()->SetActive(false);
    auto control = rect->gameObject()->AddComponent<Views::MenuOpponentControl>();
    auto bannerObject = SceneObject::Create("Banner", rect->gameObjectPtr());
    control->_banner = Views::PlayerBannerTemplate::Build(bannerObject.get());
    bannerObject->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    control->_opponentLabel = Text("OpponentLabel", rect->gameObjectPtr(), {240.0f, 34.0f}, {0.0f, 140.0f}, 26.0f, "Opponent");
    // The strip is wider than the banner and moved left, so it grows away from the screen's edge:
    // it spans -330 to 90 from the banner's centre, while the screen ends at 140.
    auto strip = Placed("NotificationBanner", rect->gameObjectPtr(), {420.0f, 60.0f}, {-120.0f, -150.0f});
    control->_notificationBanner = strip->gameObject()->AddComponent<Engine::Image>();
    control->_notificationBanner->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kOutline, 12));
    control->_notificationBanner->SetType(Engine::Image::Type::Sliced);
    control->_notificationBanner->SetRaycastTarget(false);
    control->_notificationText = Text("NotificationText", strip->gameObjectPtr(), {400.0f, 56.0f}, {}, 24.0f);
    // The strip has its own switch and stays hidden when the banner is turned on below, until
    // something has a notice to show.
    strip->gameObject()->SetActive(false);
    rect->gameObject()->SetActive(true);
    return control;
}

} // namespace Vexlings::Game::Menu::SelectionSceneParts
