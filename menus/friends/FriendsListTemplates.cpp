/*
 * Builds the row templates in code and offers them to the interface bundle under their prefab
 * paths. Each builder starts with Row, which makes the root, its backgrounds and the row control,
 * and then adds parts and stores them in the control's fields. Parts a builder leaves out stay
 * empty there, so the control has to check for them. Positions are offsets from the centre of the
 * parent, so x counts from -kHalfWidth at a row's left edge to kHalfWidth at its right.
 */
#include "menus/friends/FriendsListTemplates.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/friends/FriendControl.h"
#include "menus/friends/PendingMatchControl.h"
#include "menus/friends/RecentMatchControl.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/labels/LabelWithIcon.h"

#include "base/text/InvariantText.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/LayoutElement.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::LabelWithIcon;
using Battlefield::GUI::Controls::EntityMapped::FriendControl;
using Battlefield::GUI::Controls::EntityMapped::PendingMatchControl;
using Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl;
using Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate;
using Battlefield::GUI::Controls::EntityMapped::RecentMatchControl;
using Battlefield::GUI::TemplateParts::Picture;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);
// With a width of 1000 this is 500, so a part placed at -kHalfWidth + 60 has its centre at -440.
constexpr float kHalfWidth = FriendsListTemplates::ROW_WIDTH * 0.5f;

// Aligned to the left, so that the left margin a row control sets moves the start of the text.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, {}, kTextColor, Engine::TextAnchor::MiddleLeft);
}

// The row's root: its size for the list's layout, its alternating background (which takes the
// clicks that select it) and the background shown while selected.
template <class TRow>
vx::ObjectRef<TRow> Row(const char* name, vx::ObjectRef<SceneObject>& root) {
    // The root goes back through the parameter because the builder needs both: the control to fill
    // in, and the root to hang parts under and return as the template.
    root = SceneObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->SetSizeDelta({FriendsListTemplates::ROW_WIDTH, FriendsListTemplates::ROW_HEIGHT});
    auto layout = root->AddComponent<Engine::LayoutElement>();
    layout->SetPreferredHeight(FriendsListTemplates::ROW_HEIGHT);
    // The same value as the preferred height, so the layout is asked not to squeeze a row below
    // 110.
    layout->SetMinHeight(FriendsListTemplates::ROW_HEIGHT);
    auto background = root->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(250, 240, 220, 255), Color32(170, 140, 100, 255), 12));
    background->SetType(Engine::Image::Type::Sliced);
    auto row = root->template AddComponent<TRow>();
    row->_background = background;
    // Made here, before the builders add their parts, so it is the root's first child. It has the
    // full size of the row and would hide those parts if it were drawn over them.
    auto selected = Picture("SelectedBackground", root.get(), {FriendsListTemplates::ROW_WIDTH, FriendsListTemplates::ROW_HEIGHT}, {});
    selected->SetSprite(Art::RoundedPanel(Color32(255, 215, 120, 255), Color32(200, 120, 40, 255), 12));
    selected->SetType(Engine::Image::Type::Sliced);
    // Off in the template, so that a new copy starts out unselected.
    selected->gameObject()->SetActive(false);
    row->_selectedBackground = selected;
    row->SelectOnClick = true;
    return row;
}

vx::ObjectRef<PlayerBannerControl> SmallBanner(SceneObject* root) {
    auto object = SceneObject::Create("Banner", root);
    auto banner = PlayerBannerTemplate::Build(object.get());
    auto rect = object->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({-kHalfWidth + 60.0f, 0.0f});
    // The shared banner is scaled to about a third instead of being built smaller, so its inner
    // layout stays the same for the rows.
    object->transform().SetLocalScale({0.34f, 0.34f, 1.0f});
    return banner;
}

// The status light in its container, which the rows show and hide.
vx::ObjectRef<Engine::Image> Led(SceneObject* root) {
    auto container = Placed("Led", root, {40.0f, 40.0f}, {-kHalfWidth + 150.0f, 0.0f});
    auto ring = Picture("Ring", container->gameObjectPtr(), {40.0f, 40.0f}, {});
    ring->SetSprite(Art::Ring(Color32(90, 60, 30, 255), 64, 8));
    auto lamp = Picture("Lamp", container->gameObjectPtr(), {30.0f, 30.0f}, {});
    lamp->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 32));
    // The lamp is returned, not the container. FriendControl reaches the container as the lamp's
    // parent, so the lamp has to stay a direct child of it for the ring to vanish along with the
    // lamp.
    return lamp;
}

// An icon at the left end with the text after it. For a width of 720 the icon is centred at -342
// and spans -360 to -324; the text is 670 wide around 25 and spans -310 to 360, which leaves a gap
// of 14.
vx::ObjectRef<LabelWithIcon> IconLabel(const std::string& name, SceneObject* root, Vector2 position, float width) {
    auto rect = Placed(name, root, {width, 40.0f}, position);
    auto label = rect->gameObject()->AddComponent<LabelWithIcon>();
    auto icon = Picture("Icon", rect->gameObjectPtr(), {36.0f, 36.0f}, {-width * 0.5f + 18.0f, 0.0f});
    label->_iconImage = icon;
    auto text = Text("Text", rect->gameObjectPtr(), {width - 50.0f, 40.0f}, {25.0f, 0.0f}, 28.0f);
    (void)text;
    return label;
}

// Makes both player rows. The social-network one moves the nickname up by 18 to fit a second name
// below it and adds a picture; in the plain one those two fields stay empty, and FriendControl
// passes over them.
vx::ObjectRef<SceneObject> BuildFriendTemplate(const char* name, bool socialNetworkRow) {
    vx::ObjectRef<SceneObject> root;
    auto row = Row<FriendControl>(name, root);
    row->_banner = SmallBanner(root.get());
    // The light spans -370 to -330, and the nickname's box also starts at -370 (centre -50, width
    // 640). FriendControl's margin of 56 then starts the name at -314, clear of the light, so
    // these positions and kLedMargin have to change together.
    row->_ledImage = Led(root.get());
    // The names start after the light; the light's margin moves them further along when it shows.
    row->_nickname = Text("Nickname", root.get(), {640.0f, 50.0f}, {-kHalfWidth + 130.0f + 320.0f, socialNetworkRow ? 18.0f : 0.0f}, 40.0f);
    if (socialNetworkRow) {
        row->_facebookName = Text("FacebookName", root.get(), {640.0f, 40.0f}, {-kHalfWidth + 130.0f + 320.0f, -26.0f}, 28.0f);
        row->_facebookPicture = Picture("FacebookPicture", root.get(), {90.0f, 90.0f}, {kHalfWidth - 60.0f, 0.0f});
        row->_facebookPicture->SetEnabled(false);
    }
    // Centred at 370 it spans 348 to 392, just short of the social-network picture, which begins
    // at 395.
    row->_invitation = Picture("Invitation", root.get(), {44.0f, 44.0f}, {kHalfWidth - 130.0f, 0.0f});
    row->_invitation->SetSprite(Art::RoundedPanel(Color32(235, 160, 60, 255), Color32(90, 60, 30, 255), 10));
    row->_invitation->gameObject()->SetActive(false);
    return root;
}

vx::ObjectRef<SceneObject> BuildPendingMatchTemplate() {
    vx::ObjectRef<SceneObject> root;
    auto row = Row<PendingMatchControl>("PendingMatchTemplate", root);
    row->_banner = SmallBanner(root.get());
    row->_ledImage = Led(root.get());
    row->_name = Text("Name", root.get(), {640.0f, 50.0f}, {-kHalfWidth + 130.0f + 320.0f, 20.0f}, 38.0f);
    // The centre is the left edge plus 130 plus half the label's own width, here 360. That starts
    // the label at -370, level with the name above; a new width needs a new half here as well.
    row->_turnLabel = IconLabel("TurnLabel", root.get(), {-kHalfWidth + 130.0f + 360.0f, -28.0f}, 720.0f);
    row->_yourTurnIcon = Art::RoundedPanel(Color32(120, 200, 80, 255), Color32(60, 100, 40, 255), 8);
    row->_waitForOpponentIcon = Art::RoundedPanel(Color32(200, 200, 200, 255), Color32(110, 110, 110, 255), 8);
    return root;
}

vx::ObjectRef<SceneObject> BuildRecentMatchTemplate() {
    vx::ObjectRef<SceneObject> root;
    auto row = Row<RecentMatchControl>("RecentMatchTemplate", root);
    row->_banner = SmallBanner(root.get());
    row->_ledImage = Led(root.get());
    // Narrower than in the other rows to make room for the date: the name ends at 150, and the
    // date, 260 wide around 350, begins at 220.
    row->_name = Text("Name", root.get(), {520.0f, 50.0f}, {-kHalfWidth + 130.0f + 260.0f, 20.0f}, 38.0f);
    row->_outcomeLabel = IconLabel("OutcomeLabel", root.get(), {-kHalfWidth + 130.0f + 260.0f, -28.0f}, 520.0f);
    row->_date = Text("Date", root.get(), {260.0f, 40.0f}, {kHalfWidth - 150.0f, 0.0f}, 28.0f);
    row->_victoryIcon = Art::RoundedPanel(Color32(240, 200, 60, 255), Color32(140, 100, 20, 255), 8);
    row->_defeatIcon = Art::RoundedPanel(Color32(160, 160, 160, 255), Color32(90, 90, 90, 255), 8);
    return root;
}

// The whole path is put in lower case, the given name included: "ListTemplates/FriendTemplate"
// ends up as "listtemplates/friendtemplate.prefab" under the folder.
std::string AssetPath(const char* name) {
    return vx::ToLowerAscii(std::string("assets/vexlings/gui/dynamicallyloaded/") + name + ".prefab");
}

} // namespace

void FriendsListTemplates::EnsureRegistered() {
    using Utils::AssetBundleManager;
    const std::string bundle = AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE;
    // The builder is passed as a function, so nothing is built in this method itself. The path
    // identifies the template, while the name given to the builder is only that of its root
    // object.
    AssetBundleManager::AddTemplateUnlessShipped(bundle, AssetPath(FRIEND_TEMPLATE), [] { return BuildFriendTemplate("FriendTemplate", false); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, AssetPath(FACEBOOK_FRIEND_TEMPLATE),
                                                 [] { return BuildFriendTemplate("FacebookFriendTemplate", true); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, AssetPath(PENDING_MATCH_TEMPLATE), [] { return BuildPendingMatchTemplate(); });
    AssetBundleManager::AddTemplateUnlessShipped(bundle, AssetPath(RECENT_MATCH_TEMPLATE), [] { return BuildRecentMatchTemplate(); });
}

} // namespace Vexlings::Game::Menu
