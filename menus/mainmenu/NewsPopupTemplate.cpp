/*
 * Builds in code the news window and the row of its list, and hands both builders to the asset
 * bundle manager under the interface bundle. The window's component goes on the root first, so
 * that the helpers for the list and the details can store their scroll views in it while they
 * return the part they made. Rows and details carry the same view component and share one heading
 * layout, so a change to that layout shows in both. Positions are offsets from the parent's centre
 * with y pointing up, and later siblings draw over earlier ones, so the order of creation matters
 * as much as the numbers.
 */
#include "menus/mainmenu/NewsPopupTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/framework/widgets/UrlBasedImage.h"
#include "menus/mainmenu/NewsPopup.h"
#include "menus/mainmenu/news/NewsControl.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsFilterUnread.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include <string>
#include <type_traits>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::EntityRelatedRadioGroup;
using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::Controls::EntityMapped::NewsControl;
using Battlefield::GUI::TemplateParts::Picture;
using Battlefield::GUI::TemplateParts::Placed;
using Battlefield::GUI::TemplateParts::Rect;
using Battlefield::GUI::TemplateParts::Stretch;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);
constexpr Color32 kPanelFill{255, 246, 228, 255};
constexpr Color32 kOutline{120, 84, 50, 255};
constexpr Vector2 kFilterSize{240.0f, 70.0f};
constexpr float kRowWidth = 460.0f;
constexpr float kRowHeight = 130.0f;

// Takes the alignment before the text, the reverse of Label, so that texts filled in at run time
// can leave the last argument out. The colour is fixed here; a label that needs another one sets
// it afterwards, as the close button does.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft, const std::string& text = {}) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor, alignment);
}

// Puts the image on the rect's own object, so children added to that object draw over it. Sliced
// keeps the rounded corners at their radius whatever the size of the rect. The image is returned
// so that a caller can make it a button's target graphic or turn its raycasts off.
vx::ObjectRef<Engine::Image> Panel(RectTransform& rect, Color32 fill, int radius = 18) {
    auto image = rect.gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, kOutline, radius));
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// A filter button: its background takes the clicks, its label the filter's name.
template <class TFilter>
vx::ObjectRef<TFilter> FilterButton(const std::string& name, SceneObject* parent, const std::string& caption) {
    auto rect = Placed(name, parent, kFilterSize, {});
    // The filter bar is a horizontal layout group, which goes by preferred sizes, so the button
    // states its size here as well as in its rect.
    auto layout = rect->gameObject()->AddComponent<Engine::LayoutElement>();
    layout->SetPreferredWidth(kFilterSize.x);
    layout->SetPreferredHeight(kFilterSize.y);
    // Of this panel the image and its sliced type remain; the white sprite gives way to the
    // unpressed one below.
    auto background = Panel(*rect, Color32(255, 255, 255, 255), 16);
    // The tint multiplies the sprite's colours, alpha included, so the look of a button is this
    // colour times one of the two pale sprites.
    background->SetColor(Engine::Color(0.55f, 0.45f, 0.35f, NewsFilterBase::kUnpressedAlpha));
    auto filter = rect->gameObject()->template AddComponent<TFilter>();
    filter->_background = background;
    // Pale fills under the tint, so that a label in the same colour stays readable on them.
    filter->_pressedSprite = Art::RoundedPanel(Color32(255, 255, 255, 120), Color32(255, 255, 255, 255), 16);
    filter->_unpressedSprite = Art::RoundedPanel(Color32(255, 255, 255, 50), Color32(255, 255, 255, 160), 16);
    background->SetSprite(filter->_unpressedSprite);
    auto label = Text("Label", rect->gameObjectPtr(), kFilterSize - Vector2{16.0f, 8.0f}, {}, 28.0f, Engine::TextAnchor::MiddleCenter, caption);
    label->SetFontStyle(Engine::FontStyle::Bold);
    // The unread filter gets its caption at build time, while the category filter is built with an
    // empty one and keeps its label so that a name can be put in. The branch is dropped at compile
    // time for other filters, which therefore need no such field.
    if constexpr (std::is_same_v<TFilter, NewsFilterCategory>) filter->_label = label;
    return filter;
}

// The view parts a row and the details share: the category's stripe and name, the date and title.
void NewsHeading(NewsControl& view, SceneObject* root, float width, float top, float titleSize) {
    // The parts hang down from `top`, the upper edge of the parent. In a row, 460 wide with top at
    // 65, the stripe covers y 55 to 65, category and date 11 to 51, and the title -43 to 5, which
    // leaves 22 units free above the row's lower edge.
    auto stripe = Picture("CategoryBorder", root, {width, 10.0f}, {0.0f, top - 5.0f});
    stripe->SetSprite(Art::Solid(Color32(255, 255, 255, 255), 8));
    view._categoryBorder = stripe;
    // Category and date split the width in two halves with a gap between them: at 460 wide each is
    // 210, centred at -115 and 115, so they end 10 units short of the middle on either side.
    view._category = Text("Category", root, {width * 0.5f - 20.0f, 40.0f}, {-width * 0.25f, top - 34.0f}, 24.0f);
    view._date = Text("Date", root, {width * 0.5f - 20.0f, 40.0f}, {width * 0.25f, top - 34.0f}, 24.0f, Engine::TextAnchor::MiddleRight);
    view._title = Text("Title", root, {width - 30.0f, titleSize * 1.6f}, {0.0f, top - 60.0f - titleSize * 0.8f}, titleSize);
    view._title->SetFontStyle(Engine::FontStyle::Bold);
}

vx::ObjectRef<SceneObject> BuildRowTemplate() {
    auto root = SceneObject::CreateTemplate("NewsRow");
    root->AddComponent<RectTransform>()->SetSizeDelta({kRowWidth, kRowHeight});
    auto layout = root->AddComponent<Engine::LayoutElement>();
    // The list's column controls the height of its children, so the row's height has to come from
    // this layout element; the minimum keeps rows from being squeezed. Ten rows with gaps of 10
    // make 1390 units in a view of 740, so the list scrolls; five make 690 and fit.
    layout->SetPreferredHeight(kRowHeight);
    layout->SetMinHeight(kRowHeight);
    auto background = root->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(250, 240, 220, 255), Color32(170, 140, 100, 255), 12));
    background->SetType(Engine::Image::Type::Sliced);
    auto row = root->AddComponent<NewsControl>();
    row->_background = background;
    // Created before the heading so that it draws over the plain background but under the texts;
    // added after them it would hide them. It has the full size of the row and starts hidden.
    auto selected = Picture("SelectedBackground", root.get(), {kRowWidth, kRowHeight}, {});
    selected->SetSprite(Art::RoundedPanel(Color32(255, 215, 120, 255), Color32(200, 120, 40, 255), 12));
    selected->SetType(Engine::Image::Type::Sliced);
    selected->gameObject()->SetActive(false);
    row->_selectedBackground = selected;
    row->SelectOnClick = true;
    NewsHeading(*row, root.get(), kRowWidth, kRowHeight * 0.5f, 30.0f);
    // The row's height is fixed, so a long title is cut off instead of running out of its box.
    row->_title->SetOverflowMode(Engine::TextOverflowMode::Truncate);
    return root;
}

// The details of the selected item: its heading, then the picture and the text in a view that
// scrolls, and the call to action under it.
vx::ObjectRef<NewsControl> Details(NewsPopup& popup, SceneObject* panel, Vector2 size, Vector2 position) {
    auto rect = Placed("Details", panel, size, position);
    Panel(*rect, Color32(255, 252, 244, 255), 14)->SetRaycastTarget(false);
    auto view = rect->gameObject()->AddComponent<NewsControl>();
    NewsHeading(*view, rect->gameObjectPtr(), size.x, size.y * 0.5f, 46.0f);

    // Leaves room for the heading above and the call to action below. With details of 1060 by 740
    // the body is 1020 by 460 and spans y -240 to 220, between the title, which ends at about 236,
    // and the button zone, which starts at -245.
    const Vector2 bodySize{size.x - 40.0f, size.y - 280.0f};
    auto body = Placed("Body", rect->gameObjectPtr(), bodySize, {0.0f, -10.0f});
    body->gameObject()->AddComponent<Engine::RectMask2D>();
    // An invisible graphic over the whole body, so that a drag that begins in a gap between
    // picture and text still reaches the scroll view.
    auto catcher = body->gameObject()->AddComponent<Engine::Image>();
    catcher->SetColor(Engine::Color::clear());
    auto scroll = body->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetViewport(body);
    auto content = Placed("Content", body->gameObjectPtr(), bodySize, {});
    // Anchored and pivoted at the top edge, the content grows downwards and starts at its first
    // line. The size is set after the anchors because it then counts relative to them: a width of
    // 0 means as wide as the body, whereas keeping bodySize.x would make it twice as wide.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, bodySize.y});
    content->SetAnchoredPosition({});
    // The height follows the picture and text in the column, which gives the scroll view its
    // range.
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto column = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(12.0f);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(true);
    column->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    scroll->SetContent(content);

    auto pictureRect = Placed("Picture", content->gameObjectPtr(), {bodySize.x, 260.0f}, {});
    auto pictureLayout = pictureRect->gameObject()->AddComponent<Engine::LayoutElement>();
    pictureLayout->SetPreferredHeight(260.0f);
    auto picture = pictureRect->gameObject()->AddComponent<Engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    auto loader = Picture("Loader", pictureRect->gameObjectPtr(), {64.0f, 64.0f}, {});
    loader->SetSprite(Art::Ring(Color32(200, 150, 90, 255), 64, 8));
    loader->gameObject()->SetActive(false);
    auto image = pictureRect->gameObject()->AddComponent<UrlBasedImage>();
    image->_image = picture;
    image->_loader = loader->gameObject();
    image->_layout = pictureLayout;
    // An inactive child takes no room in the column, so without a picture the text starts at the
    // top instead of 272 units down (260 for the picture, 12 of spacing).
    pictureRect->gameObject()->SetActive(false);
    view->_newsImage = image;

    // The height of 60 is a starting value; the column replaces it with the preferred height of
    // the wrapped text.
    view->_content = Text("Text", content->gameObjectPtr(), {bodySize.x, 60.0f}, {}, 32.0f, Engine::TextAnchor::UpperLeft);
    view->_content->SetEnableWordWrapping(true);
    view->_scrollbar = scroll;
    // The view and the window share this one scroll view, so a scroll position set through either
    // is seen by both.
    popup._detailsScrollbar = scroll;

    // A child of the details panel and not of the scrolled content, so it stays in place while the
    // text moves. At a height of 740 its centre lies at -300 and it spans -355 to -245, just under
    // the body.
    auto zone = Placed("CallToAction", rect->gameObjectPtr(), {size.x, 110.0f}, {0.0f, -size.y * 0.5f + 70.0f});
    auto buttonRect = Placed("Button", zone->gameObjectPtr(), {420.0f, 90.0f}, {});
    auto buttonImage = Panel(*buttonRect, Color32(247, 178, 62, 255), 16);
    auto button = buttonRect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(buttonImage);
    button->Label = Text("Label", buttonRect->gameObjectPtr(), {400.0f, 80.0f}, {}, 34.0f, Engine::TextAnchor::MiddleCenter);
    button->Label->SetFontStyle(Engine::FontStyle::Bold);
    zone->gameObject()->SetActive(false);
    view->_callToActionZone = zone->gameObject();
    view->_callToActionButton = button;
    return view;
}

vx::ObjectRef<EntityRelatedRadioGroup> List(NewsPopup& popup, SceneObject* panel, Vector2 size, Vector2 position) {
    auto view = Placed("NewsListView", panel, size, position);
    view->gameObject()->AddComponent<Engine::RectMask2D>();
    // Invisible, but it lets drags between the rows and below the last one reach the scroll view.
    auto catcher = view->gameObject()->AddComponent<Engine::Image>();
    catcher->SetColor(Engine::Color::clear());
    auto scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetViewport(view);
    auto rect = Placed("NewsList", view->gameObjectPtr(), size, {});
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, size.y});
    rect->SetAnchoredPosition({});
    rect->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rect);
    auto column = rect->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(10.0f);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(true);
    column->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The group sits on the scrolled content itself, next to the column that lays out that
    // object's children.
    auto group = rect->gameObject()->AddComponent<EntityRelatedRadioGroup>();
    popup._listScrollbar = scroll;
    return group;
}

vx::ObjectRef<SceneObject> BuildPopupTemplate() {
    auto root = SceneObject::CreateTemplate(NewsPopup::TEMPLATE_NAME);
    root->AddComponent<RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto popup = root->AddComponent<NewsPopup>();

    // The first child grows in when the window opens: the dimmed screen with the window on it.
    auto screen = Rect("Popup", root.get());
    Stretch(*screen);
    screen->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.08f, 0.05f, 0.03f, 0.6f));
    // The parts below are placed from the centre of this window, whose edges lie at x -820 and 820
    // and y -480 and 480.
    auto panel = Placed("Window", screen->gameObjectPtr(), {1640.0f, 960.0f}, {0.0f, -10.0f});
    Panel(*panel, kPanelFill, 24);
    SceneObject* window = panel->gameObjectPtr();

    Text("Heading", window, {600.0f, 80.0f}, {0.0f, 425.0f}, 56.0f, Engine::TextAnchor::MiddleCenter, "News")
        ->SetFontStyle(Engine::FontStyle::Bold);
    auto closeRect = Placed("CloseButton", window, {90.0f, 90.0f}, {770.0f, 430.0f});
    auto closeImage = Panel(*closeRect, Color32(214, 90, 70, 255), 16);
    auto close = closeRect->gameObject()->AddComponent<VexlingsButton>();
    close->SetTargetGraphic(closeImage);
    close->Label = Text("Label", closeRect->gameObjectPtr(), {80.0f, 80.0f}, {}, 48.0f, Engine::TextAnchor::MiddleCenter, "X");
    close->Label->SetColor(Engine::Color::white());
    popup->_closeButton = close;

    // The bar holds the unread-only button; the window adds one button per category after it.
    auto bar = Placed("Filters", window, {1560.0f, 80.0f}, {0.0f, 340.0f});
    // Room for six buttons, the unread one and five categories: 6 x 240 plus 5 gaps of 12 is 1500
    // of the bar's 1560 units. A seventh would not fit at this size.
    auto row = bar->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(12.0f);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(Engine::TextAnchor::MiddleLeft);
    popup->_categoryFilterCanvasGroup = bar->gameObject()->AddComponent<Engine::CanvasGroup>();
    popup->_categoryFilterContainer = bar;
    FilterButton<NewsFilterUnread>("UnreadOnly", bar->gameObjectPtr(), "Unread only");
    // Parented to the window and not to the bar, so that the template takes no place in the row of
    // buttons; it is switched off to stay out of sight.
    auto filterTemplate = FilterButton<NewsFilterCategory>("CategoryFilter", window, "");
    filterTemplate->gameObjectPtr()->SetActive(false);
    popup->_categoryFilterTemplate = filterTemplate->gameObject();

    // The extra 20 units leave 10 on either side of a row.
    const Vector2 listSize{kRowWidth + 20.0f, 740.0f};
    // The list spans x -800 to -320 and the details -270 to 790, a gap of 50. Both reach up to y
    // 290, 10 units below the filter bar, so moving or widening one part means checking the
    // others.
    const Vector2 listPosition{-560.0f, -80.0f};
    popup->_newsContainer = List(*popup, window, listSize, listPosition);
    // Covers the same area as the list but is its sibling, so it is neither clipped by the list's
    // mask nor laid out as a row.
    auto emptyList = Placed("EmptyList", window, listSize, listPosition);
    Text("Label", emptyList->gameObjectPtr(), listSize, {}, 34.0f, Engine::TextAnchor::MiddleCenter, "No news here");
    emptyList->gameObject()->SetActive(false);
    popup->_newsContainer->_emptyCollectionPlaceholder = emptyList->gameObject();

    const Vector2 detailsSize{1060.0f, 740.0f};
    const Vector2 detailsPosition{260.0f, -80.0f};
    popup->_detailsView = Details(*popup, window, detailsSize, detailsPosition);
    // Lies exactly over the details and is created after them, so its opaque panel covers them
    // while it is active.
    auto nothing = Placed("NoSelection", window, detailsSize, detailsPosition);
    Panel(*nothing, Color32(255, 252, 244, 255), 14)->SetRaycastTarget(false);
    Text("Label", nothing->gameObjectPtr(), detailsSize, {}, 38.0f, Engine::TextAnchor::MiddleCenter,
         "Nothing to read with these filters.");
    nothing->gameObject()->SetActive(false);
    popup->_noSelectionPlaceholder = nothing->gameObject();
    return root;
}

} // namespace

void NewsPopupTemplate::EnsureRegistered() {
    using Utils::AssetBundleManager;
    const std::string bundle = AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE;
    // The builders are passed as functions, so nothing is built on this line itself. The row is
    // registered along with the window because the list needs it as a template of its own.
    AssetBundleManager::AddTemplateUnlessShipped(bundle, ASSET_PATH, [] { return BuildPopupTemplate(); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, ROW_ASSET_PATH, [] { return BuildRowTemplate(); });
}

} // namespace Vexlings::Game::Menu
